#pragma once

#include <array>
#include <span>
#include <string_view>

// How notes and strum arrows look (note skins), and the countdown, judgement and game-over art
// that goes with a stage (HUD skins). A stage names one of each.
namespace content {

// Frames of one animation: every atlas frame whose name starts with `prefix`, or, in a grid
// skin, `cellCount` cells of the grid (numbered left to right, top to bottom, from 0).
struct SkinFrames {
    std::string_view prefix = {};
    std::array<int, 2> cells{};
    int cellCount = 0;
};

// What one lane wears: its note, the tail of a held note, and its strum arrow.
struct LaneSkin {
    SkinFrames scroll = {}, holdEnd = {}, hold = {};
    SkinFrames arrowStatic = {}, arrowPressed = {}, arrowConfirm = {};
    double pressedFps = 24, confirmFps = 24;
};

// A colour animation every strum arrow carries.
struct ColourAnimation {
    std::string_view name = {};
    SkinFrames frames = {};
};

struct NoteSkin {
    std::string_view name = {};
    // A Sparrow atlas, or an image cut into a grid of cells.
    bool grid = false;
    std::string_view image = {};
    int cellWidth = 0, cellHeight = 0;
    // Grid skins: sustain pieces load this image instead, cut into its own cells.
    std::string_view tailImage = {};
    int tailCellWidth = 0, tailCellHeight = 0;
    // Graphic width = int(width × scale), height in proportion.
    double scale = 1;
    bool antialiasing = false;
    // Sustain pieces move this far right after centring on their lane.
    double tailShift = 0;
    // A strum arrow playing "confirm" takes this much off both axes of its centred offset.
    double confirmOffset = 0;
    std::array<LaneSkin, 4> lanes = {};
    std::array<ColourAnimation, 4> colours = {};
};

struct UiSkin {
    std::string_view name = {};
    // "ready", "set", "go".
    std::array<std::string_view, 3> countdown = {};
    // Countdown sounds, game-over sounds and game-over music take this suffix.
    std::string_view soundSuffix = {};
    // Pixel art: countdown and judgement images are drawn six times larger and not smoothed.
    bool pixelArt = false;
    // A judgement image <name> is images/<imagePrefix><name><imageSuffix>.
    std::string_view imagePrefix = {}, imageSuffix = {};
    // Who falls on the game-over screen.
    std::string_view deathCharacter = "bf";
};

std::span<const NoteSkin> noteSkins();
std::span<const UiSkin> uiSkins();
const NoteSkin& defaultNoteSkin();
const UiSkin& defaultUiSkin();
// Null when there is no skin of that name.
const NoteSkin* findNoteSkin(std::string_view name);
const UiSkin* findUiSkin(std::string_view name);

// What a stage dresses the notes, strum arrows, countdown, judgement pop-ups and game-over
// screen in. A name outside the stage table (the empty name before any song) gets the default
// skins, except that one beginning with "school" keeps the pixel sizes and offsets that go by
// that beginning, while its pictures stay the default ones.
struct StageLook {
    const NoteSkin& notes;
    const UiSkin& ui;
};
StageLook stageLook(std::string_view stage);

} // namespace content
