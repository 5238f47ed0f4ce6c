#pragma once

#include <optional>
#include <string>

class PlayState;

// The play screen's HUD: the health bar with its two icons, the score line, the watermark,
// the replay label and the song-position bar. Its sprites are the play screen's own fields;
// this part builds and refreshes them.
class PlayHud {
public:
    explicit PlayHud(PlayState& state) : state(state) {}

    // Health bar, watermark, score line, replay label and icons, on the HUD camera.
    void build();
    // The song-position bar, its back and the song's name, built from `image` for a bar
    // running from 0 to `max` (in `divisions` steps when given, else the bar's own); a bar
    // built before is taken off the screen.
    void buildSongPosition(const std::string& image, double max, std::optional<int> divisions = std::nullopt);

    // The icons shrink back toward 150 px and ride the health bar; gives the bar's percentage.
    double placeIcons();
    // The losing faces by that percentage.
    void showIconFaces(double percent);
    // The score line, set again only when a value it shows changed.
    void refreshScoreText();

private:
    struct ScoreLine {
        int score = -1, fixedScore = 0, nps = 0, misses = 0, goods = 0, bads = 0, shits = 0, safeFrames = 0;
        double accuracy = -1;
        bool npsDisplay = false;
        bool operator==(const ScoreLine&) const = default;
    };

    PlayState& state;
    ScoreLine shownScore;
    // The score line's text, rewritten in place.
    std::string scoreLine;
};
