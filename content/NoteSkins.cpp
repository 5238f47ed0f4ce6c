/*
 * Builds the note and HUD skins at compile time and picks the pair that a stage wears. stageLook
 * turns a stage name into a stage row, then uses the row's two skin names to search the tables
 * here, with defaults wherever a search fails. The results are references and pointers into
 * constants with static storage, so they stay valid for the whole run.
 */
#include "NoteSkins.h"

#include "RowLookup.h"
#include "Stages.h"

namespace content {

namespace {

constexpr SkinFrames prefix(std::string_view p) { return {.prefix = p}; }
// cellCount tells readers how much of the two-slot array counts: the second slot here is filler,
// not cell 0.
constexpr SkinFrames cell(int c) { return {.cells = {c, 0}, .cellCount = 1}; }
constexpr SkinFrames cells(int a, int b) { return {.cells = {a, b}, .cellCount = 2}; }

// The atlas skins' frame names; the left tail end keeps the atlas's spelling.
constexpr std::array<LaneSkin, 4> ATLAS_LANES{{
    {prefix("purple0"), prefix("pruple end hold"), prefix("purple hold piece"), prefix("arrowLEFT"),
     prefix("left press"), prefix("left confirm")},
    {prefix("blue0"), prefix("blue hold end"), prefix("blue hold piece"), prefix("arrowDOWN"), prefix("down press"),
     prefix("down confirm")},
    {prefix("green0"), prefix("green hold end"), prefix("green hold piece"), prefix("arrowUP"), prefix("up press"),
     prefix("up confirm")},
    {prefix("red0"), prefix("red hold end"), prefix("red hold piece"), prefix("arrowRIGHT"), prefix("right press"),
     prefix("right confirm")},
}};
// The same four frame prefixes as the idle arrows in ATLAS_LANES, keyed by colour instead of by
// lane.
constexpr std::array<ColourAnimation, 4> ATLAS_COLOURS{{
    {"green", prefix("arrowUP")},
    {"blue", prefix("arrowDOWN")},
    {"purple", prefix("arrowLEFT")},
    {"red", prefix("arrowRIGHT")},
}};

constexpr NoteSkin atlasSkin(std::string_view name, std::string_view image) {
    return {.name = name,
            .image = image,
            .scale = 0.7,
            .antialiasing = true,
            .confirmOffset = 13,
            .lanes = ATLAS_LANES,
            .colours = ATLAS_COLOURS};
}

constexpr NoteSkin DEFAULT_NOTES = atlasSkin("default", "NOTE_assets");
constexpr NoteSkin CHURCH_NOTES = atlasSkin("church", "vigilroom/NOTE_assets2");

// Notes in cells 4-7 of the notes image; tails in cells 4-7 (ends) and 0-3 (segments) of the
// tail image; arrows: cells 0-3 idle, 4-11 pressed, 12-19 confirm.
constexpr NoteSkin PIXEL_NOTES{
    .name = "pixel",
    .grid = true,
    .image = "weeb/pixelUI/arrows-pixels",
    .cellWidth = 17,
    .cellHeight = 17,
    .tailImage = "weeb/pixelUI/arrowEnds",
    .tailCellWidth = 7,
    .tailCellHeight = 6,
    .scale = PIXEL_ZOOM,
    .tailShift = 30,
    .lanes = {{
        {cell(4), cell(4), cell(0), cell(0), cells(4, 8), cells(12, 16), 12, 24},
        {cell(5), cell(5), cell(1), cell(1), cells(5, 9), cells(13, 17), 12, 24},
        {cell(6), cell(6), cell(2), cell(2), cells(6, 10), cells(14, 18), 12, 12},
        {cell(7), cell(7), cell(3), cell(3), cells(7, 11), cells(15, 19), 12, 24},
    }},
    .colours = {{
        {"green", cell(6)},
        {"red", cell(7)},
        {"blue", cell(5)},
        {"purplel", cell(4)},
    }},
};

// Entry 0 must stay the default, because the fallbacks take it by index rather than by name.
constexpr NoteSkin NOTE_SKINS[] = {DEFAULT_NOTES, CHURCH_NOTES, PIXEL_NOTES};

constexpr UiSkin DEFAULT_UI{.name = "default", .countdown = {"ready", "set", "go"}};
constexpr UiSkin PIXEL_UI{
    .name = "pixel",
    .countdown = {"weeb/pixelUI/ready-pixel", "weeb/pixelUI/set-pixel", "weeb/pixelUI/date-pixel"},
    .soundSuffix = "-pixel",
    .pixelArt = true,
    .imagePrefix = "weeb/pixelUI/",
    .imageSuffix = "-pixel",
    .deathCharacter = "bf-pixel-dead",
};

constexpr UiSkin UI_SKINS[] = {DEFAULT_UI, PIXEL_UI};

// A stage name outside the table that begins with "school": the default pictures with the pixel
// sizes and offsets.
constexpr NoteSkin SCHOOL_NAMED_NOTES = [] {
    NoteSkin skin = DEFAULT_NOTES;
    skin.tailShift = PIXEL_NOTES.tailShift;
    // PIXEL_NOTES sets no confirmOffset, so this turns 13 into 0, as the line before turns
    // tailShift from 0 into 30; scale stays 0.7.
    skin.confirmOffset = PIXEL_NOTES.confirmOffset;
    return skin;
}();
constexpr UiSkin SCHOOL_NAMED_UI = [] {
    UiSkin skin = DEFAULT_UI;
    skin.pixelArt = true;
    // Only judgement images take this folder and suffix; the countdown, sounds and death character
    // remain those of DEFAULT_UI.
    skin.imagePrefix = PIXEL_UI.imagePrefix;
    skin.imageSuffix = PIXEL_UI.imageSuffix;
    return skin;
}();

} // namespace

std::span<const NoteSkin> noteSkins() { return NOTE_SKINS; }

std::span<const UiSkin> uiSkins() { return UI_SKINS; }

const NoteSkin& defaultNoteSkin() { return NOTE_SKINS[0]; }

const UiSkin& defaultUiSkin() { return UI_SKINS[0]; }

const NoteSkin* findNoteSkin(std::string_view name) { return findRow(noteSkins(), &NoteSkin::name, name); }

const UiSkin* findUiSkin(std::string_view name) { return findRow(uiSkins(), &UiSkin::name, name); }

StageLook stageLook(std::string_view stage) {
    if (const Stage* row = findStage(stage)) {
        const NoteSkin* notes = findNoteSkin(row->noteSkin);
        const UiSkin* ui = findUiSkin(row->uiSkin);
        // Each skin falls back on its own. Both branches of each conditional are lvalues of one
        // type, so the references bind to table rows; a branch yielding a temporary would leave
        // them dangling.
        return {notes ? *notes : NOTE_SKINS[0], ui ? *ui : UI_SKINS[0]};
    }
    // Reached only when the table has no such row: school and schoolEvil take their pixel skins
    // above, while a name like schoolyard ends here.
    if (stage.starts_with("school")) return {SCHOOL_NAMED_NOTES, SCHOOL_NAMED_UI};
    return {NOTE_SKINS[0], UI_SKINS[0]};
}

} // namespace content
