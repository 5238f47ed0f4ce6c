#pragma once

#include <string>
#include <vector>

class Song;

// The images a screen is about to load, as the asset ids its create asks for, so that they can
// be decoded on the graphics cache's workers during the wait before it (a confirm flicker, a
// timer, a fade) and while it builds itself. A wrong id costs only a wasted decode.
class ScreenPrefetch {
public:
    static std::vector<std::string> titleImages();
    static std::vector<std::string> mainMenuImages();
    static std::vector<std::string> storyMenuImages();
    static std::vector<std::string> freeplayImages();
    // The chart's stage layers, its three characters, the stage's note skin and countdown and
    // the HUD's images, in the week's library as the play screen will look them up.
    static std::vector<std::string> songImages(const Song& chart, int storyWeek);

    // Hands the ids to the decode workers.
    static void prefetch(const std::vector<std::string>& ids);
};
