#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MusicBeatSubstate.h"
#include "display/FlxTypedGroup.h"

namespace flixel {
class FlxSound;
class FlxText;
}
class Alphabet;

// The overlay over a paused song: resume, restart or leave, and LEFT / RIGHT shift the
// song's own offset, kept on disk as the name of an empty marker file.
class PauseSubState : public MusicBeatSubstate {
public:
    // The player character's screen position; not used.
    PauseSubState(double x, double y);

    std::shared_ptr<flixel::FlxTypedGroup<Alphabet>> grpMenuShit;
    std::vector<std::string> menuItems;
    int curSelected = 0;
    std::shared_ptr<flixel::FlxSound> pauseMusic;
    std::shared_ptr<flixel::FlxText> perSongOffset;
    bool offsetChanged = false;

    void update(double elapsed) override;
    void changeSelection(int change = 0);
    void destroy() override;

    // "<offset>.offset", the number as "%.15g".
    static std::string markerName(double offset);
    // The text of the offset line for an offset.
    static std::string offsetLine(double offset);

private:
    // Off until the first update has run: the Enter that opened the overlay is still "just
    // pressed" in that frame and would otherwise pick "Resume" at once.
    bool inputArmed = false;

    void buildMenuItems();
    // Shifts the song's offset by d and moves the marker in assets/data/<song>/ along.
    void changeOffset(int d);
    void carryOut(const std::string& entry);
};
