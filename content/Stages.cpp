/*
 * Describes each stage as data: its songs, backdrop layers, zoom, character shifts and skins, plus
 * special placements for some opponents. stageForSong goes from a song to a row and always finds
 * one, while findStage goes from a stage name to a row and can return null. Stage rows refer to
 * the layer and song arrays by span, so those are defined first, and static storage keeps returned
 * references and pointers valid. Names tie the rows to other tables: skin names must match the
 * note and HUD skins, and song events reach a layer through its prop tag.
 */
#include "Stages.h"

#include <iterator>

#include "RowLookup.h"

namespace content {

namespace {

using L = LayerKind;

// Designated initialisers must follow the order in which StageLayer declares its fields, so an
// added field goes in its declared place, not at the end. Fields left out take the struct's
// defaults.
constexpr StageLayer STAGE_LAYERS[] = {
    {.key = "stageback", .x = -600, .y = -200, .scrollX = 0.9, .scrollY = 0.9, .antialiasing = true, .active = false},
    {.key = "stagefront", .x = -650, .y = 600, .widthFactor = 1.1, .hitbox = true, .scrollX = 0.9, .scrollY = 0.9,
     .antialiasing = true, .active = false},
    {.key = "stagecurtains", .x = -500, .y = -300, .widthFactor = 0.9, .hitbox = true, .scrollX = 1.3, .scrollY = 1.3,
     .antialiasing = true, .active = false},
};

// Song names are matched whole and case-sensitively against a lower-cased name, so a capital
// letter here would send the song to the default stage.
constexpr std::string_view SPOOKY_SONGS[] = {"monster", "south", "spookeez"};
// The layer's `play` names only idle; lightning needs a separate start and then runs once.
constexpr LayerAnimation HALLOWEEN_ANIMATIONS[] = {
    {.name = "idle", .prefix = "halloweem bg0"},
    {.name = "lightning", .prefix = "halloweem bg lightning strike", .fps = 24, .loop = false},
};
constexpr StageLayer SPOOKY_LAYERS[] = {
    {.key = "halloween_bg", .kind = L::SparrowAtlas, .x = -200, .y = -100, .animations = HALLOWEEN_ANIMATIONS,
     .play = "idle", .antialiasing = true, .prop = Prop::HalloweenBG},
};

constexpr std::string_view PHILLY_SONGS[] = {"blammed", "philly", "pico"};
// The window lights repeat the city's x, width factor and scroll factors so that they stay aligned
// with it as the camera moves; change both rows together. The lights start hidden.
constexpr StageLayer PHILLY_LAYERS[] = {
    {.key = "philly/sky", .x = -100, .y = 0, .scrollX = 0.1, .scrollY = 0.1},
    {.key = "philly/city", .x = -10, .y = 0, .widthFactor = 0.85, .hitbox = true, .scrollX = 0.3, .scrollY = 0.3},
    // Five window lights at the city's x, philly/win0 to philly/win4.
    {.key = "philly/win", .x = -10, .y = 0, .count = 5, .numbered = true, .widthFactor = 0.85, .hitbox = true,
     .scrollX = 0.3, .scrollY = 0.3, .antialiasing = true, .visible = false, .distractionsOnly = true,
     .prop = Prop::PhillyCityLights},
    {.key = "philly/behindTrain", .x = -40, .y = 50},
    {.key = "philly/train", .x = 2000, .y = 360, .distractionsOnly = true, .prop = Prop::PhillyTrain},
    // At the street behind the train's y.
    {.key = "philly/street", .x = -40, .y = 50},
};

constexpr std::string_view LIMO_SONGS[] = {"high", "milf", "satin-panties"};
constexpr LayerAnimation BG_LIMO_ANIMATIONS[] = {{.name = "drive", .prefix = "background limo pink", .fps = 24}};
constexpr LayerAnimation LIMO_ANIMATIONS[] = {{.name = "drive", .prefix = "Limo stage", .fps = 24}};
constexpr StageLayer LIMO_LAYERS[] = {
    {.key = "limo/limoSunset", .x = -120, .y = -50, .scrollX = 0.1, .scrollY = 0.1},
    {.key = "limo/bgLimo", .kind = L::SparrowAtlas, .x = -200, .y = 480, .animations = BG_LIMO_ANIMATIONS,
     .play = "drive", .scrollX = 0.4, .scrollY = 0.4},
    // Five dancers, 400 above the background limo.
    {.kind = L::Dancers, .x = 130, .y = 80, .count = 5, .stepX = 370, .scrollX = 0.4, .scrollY = 0.4,
     .distractionsOnly = true, .prop = Prop::LimoDancers},
    {.key = "limo/limoDrive", .kind = L::SparrowAtlas, .x = -120, .y = 550, .animations = LIMO_ANIMATIONS,
     .play = "drive", .antialiasing = true, .prop = Prop::Limo, .placement = Placement::BeforeOpponent},
};

constexpr std::string_view MALL_SONGS[] = {"cocoa", "eggnog"};
// None of the three crowd animations loops, and their layers name no `play`: each pass has to be
// started from outside, through the layer's prop.
constexpr LayerAnimation UPPER_BOP[] = {{.name = "bop", .prefix = "Upper Crowd Bob", .fps = 24, .loop = false}};
constexpr LayerAnimation BOTTOM_BOP[] = {{.name = "bop", .prefix = "Bottom Level Boppers", .fps = 24, .loop = false}};
constexpr LayerAnimation SANTA_IDLE[] = {{.name = "idle", .prefix = "santa idle in fear", .fps = 24, .loop = false}};
// With distractions off, the walls, escalator, tree and snow are what remains.
constexpr StageLayer MALL_LAYERS[] = {
    {.key = "christmas/bgWalls", .x = -1000, .y = -500, .widthFactor = 0.8, .hitbox = true, .scrollX = 0.2,
     .scrollY = 0.2, .antialiasing = true, .active = false},
    {.key = "christmas/upperBop", .kind = L::SparrowAtlas, .x = -240, .y = -90, .animations = UPPER_BOP,
     .widthFactor = 0.85, .hitbox = true, .scrollX = 0.33, .scrollY = 0.33, .antialiasing = true,
     .distractionsOnly = true, .prop = Prop::UpperBoppers},
    {.key = "christmas/bgEscalator", .x = -1100, .y = -600, .widthFactor = 0.9, .hitbox = true, .scrollX = 0.3,
     .scrollY = 0.3, .antialiasing = true, .active = false},
    {.key = "christmas/christmasTree", .x = 370, .y = -250, .scrollX = 0.4, .scrollY = 0.4, .antialiasing = true},
    {.key = "christmas/bottomBop", .kind = L::SparrowAtlas, .x = -300, .y = 140, .animations = BOTTOM_BOP,
     .widthFactor = 1, .hitbox = true, .scrollX = 0.9, .scrollY = 0.9, .antialiasing = true,
     .distractionsOnly = true, .prop = Prop::BottomBoppers},
    {.key = "christmas/fgSnow", .x = -600, .y = 700, .antialiasing = true, .active = false},
    {.key = "christmas/santa", .kind = L::SparrowAtlas, .x = -840, .y = 150, .animations = SANTA_IDLE,
     .antialiasing = true, .distractionsOnly = true, .prop = Prop::Santa},
};

constexpr std::string_view MALL_EVIL_SONGS[] = {"winter-horrorland"};
// No row has a prop or depends on distractions, so the scene is the same under either setting.
constexpr StageLayer MALL_EVIL_LAYERS[] = {
    {.key = "christmas/evilBG", .x = -400, .y = -500, .widthFactor = 0.8, .hitbox = true, .scrollX = 0.2,
     .scrollY = 0.2, .antialiasing = true, .active = false},
    {.key = "christmas/evilTree", .x = 300, .y = -300, .scrollX = 0.2, .scrollY = 0.2, .antialiasing = true},
    {.key = "christmas/evilSnow", .x = -200, .y = 700, .antialiasing = true},
};

constexpr std::string_view SCHOOL_SONGS[] = {"roses", "senpai"};
// Frames are picked by number here, where the petals below are picked by name prefix.
constexpr LayerAnimation TREE_LOOP[] = {{.name = "treeLoop", .first = 0, .last = 18, .fps = 12}};
constexpr LayerAnimation PETALS[] = {{.name = "leaves", .prefix = "PETALS ALL", .fps = 24}};
// Pixel art: no layer is smooth.
constexpr StageLayer SCHOOL_LAYERS[] = {
    {.key = "weeb/weebSky", .x = 0, .y = 0, .pixelWidth = 1, .hitbox = true, .scrollX = 0.1, .scrollY = 0.1},
    {.key = "weeb/weebSchool", .x = -200, .y = 0, .pixelWidth = 1, .hitbox = true, .scrollX = 0.6, .scrollY = 0.9},
    {.key = "weeb/weebStreet", .x = -200, .y = 0, .pixelWidth = 1, .hitbox = true, .scrollX = 0.95, .scrollY = 0.95},
    {.key = "weeb/weebTreesBack", .x = -30, .y = 130, .pixelWidth = 0.8, .hitbox = true, .scrollX = 0.9,
     .scrollY = 0.9},
    {.key = "weeb/weebTrees", .kind = L::PackerAtlas, .x = -580, .y = -800, .animations = TREE_LOOP,
     .play = "treeLoop", .pixelWidth = 1.4, .hitbox = true, .scrollX = 0.85, .scrollY = 0.85},
    {.key = "weeb/petals", .kind = L::SparrowAtlas, .x = -200, .y = -40, .animations = PETALS, .play = "leaves",
     .pixelWidth = 1, .hitbox = true, .scrollX = 0.85, .scrollY = 0.85},
    {.kind = L::Girls, .x = -100, .y = 190, .widthFactor = PIXEL_ZOOM, .hitbox = true, .scrollX = 0.9,
     .scrollY = 0.9, .distractionsOnly = true, .prop = Prop::BgGirls},
};

constexpr std::string_view SCHOOL_EVIL_SONGS[] = {"thorns"};
constexpr LayerAnimation EVIL_SCHOOL[] = {{.name = "idle", .prefix = "background 2", .fps = 24}};
// Sized by `scale`, unlike the layers of the other pixel stage, which use pixelWidth or
// widthFactor.
constexpr StageLayer SCHOOL_EVIL_LAYERS[] = {
    {.key = "weeb/animatedEvilSchool", .kind = L::SparrowAtlas, .x = 400, .y = 200, .animations = EVIL_SCHOOL,
     .play = "idle", .scale = PIXEL_ZOOM, .scrollX = 0.8, .scrollY = 0.9},
};

constexpr std::string_view SPOOKY_CHURCH_SONGS[] = {"emberlock"};
// Played on beats by the song's events.
constexpr LayerAnimation CHURCH_PULSE[] = {{.name = "play", .first = 0, .last = 13, .fps = 24, .loop = false}};
// The layer names no first animation; the emberlock event row plays it by prop and by the name
// "play", so renaming either means changing that row too. As a running animation is not restarted,
// a beat that falls inside a pass does not disturb it.
constexpr StageLayer SPOOKY_CHURCH_LAYERS[] = {
    {.key = "vigilroom/churchohgod", .kind = L::SparrowAtlas, .x = -550, .y = 260, .animations = CHURCH_PULSE,
     .widthFactor = 1.42, .prop = Prop::EmberlockBG},
};

// The other churches: one still backdrop each, scaled about its centre.
constexpr StageLayer church(std::string_view key, double y) {
    // Everything but the picture and y is shared, so a change here alters four stages at once. The
    // function must stay constexpr, because the layer arrays below are compile-time constants.
    return {.key = key, .x = -550, .y = y, .widthFactor = 1.3, .scrollX = 0.9, .scrollY = 0.9, .antialiasing = true,
            .active = false};
}
constexpr std::string_view NORMAL_CHURCH_SONGS[] = {"cobblewick"};
constexpr StageLayer NORMAL_CHURCH_LAYERS[] = {church("vigilroom/churchbest", 230)};
constexpr std::string_view HOLLOWMERE_CHURCH_SONGS[] = {"hollowmere"};
constexpr StageLayer HOLLOWMERE_CHURCH_LAYERS[] = {church("vigilroom/churchhollowmere", 230)};
constexpr std::string_view SEL_CHURCH_SONGS[] = {"brackenfell"};
// Its y is 260 where the other three use 230, so this backdrop sits 30 lower, as y grows
// downwards.
constexpr StageLayer SEL_CHURCH_LAYERS[] = {church("vigilroom/bonusbg", 260)};
constexpr std::string_view OK_CHURCH_SONGS[] = {"quillbrand"};
constexpr StageLayer OK_CHURCH_LAYERS[] = {church("vigilroom/churchthisisfine", 230)};

// The song lists share no entry, so the song search does not depend on the order of the rows,
// except that `stage` must stay last as the fallback. An aim marks the axes it gives with setX and
// setY: mall gives only y, limo only x, the school stages both. The opponent in spookychurch
// floats from (-750, 100) to (-600, 200), which is 150 across and 100 down in 5 seconds.
constexpr Stage STAGES[] = {
    {.name = "mall", .songs = MALL_SONGS, .zoom = 0.8, .layers = MALL_LAYERS, .girlfriend = "gf-christmas",
     .playerAim = {.setY = true, .y = -200}},
    {.name = "spookychurch",
     .songs = SPOOKY_CHURCH_SONGS,
     .zoom = 0.65,
     .layers = SPOOKY_CHURCH_LAYERS,
     .girlfriendShift = {-350, 500},
     .boyfriendShift = {-200, 500},
     .opponentFloat = {.floats = true, .from = {-750, 100}, .to = {-600, 200}, .seconds = 5, .loopDelay = 1},
     .noteSkin = "church"},
    {.name = "spooky", .songs = SPOOKY_SONGS, .layers = SPOOKY_LAYERS},
    {.name = "normalchurch",
     .songs = NORMAL_CHURCH_SONGS,
     .zoom = 0.65,
     .layers = NORMAL_CHURCH_LAYERS,
     .girlfriendShift = {-350, 480},
     .boyfriendShift = {-200, 430},
     .opponentShift = {-450, 570}},
    {.name = "philly", .songs = PHILLY_SONGS, .layers = PHILLY_LAYERS, .sound = "train_passes"},
    {.name = "limo", .songs = LIMO_SONGS, .zoom = 0.9, .layers = LIMO_LAYERS, .girlfriend = "gf-car",
     .playerAim = {.setX = true, .x = -300}},
    {.name = "school",
     .songs = SCHOOL_SONGS,
     .layers = SCHOOL_LAYERS,
     .pixelBackdrop = true,
     .girlfriend = "gf-pixel",
     .playerAim = {.setX = true, .x = -200, .setY = true, .y = -200},
     .noteSkin = "pixel",
     .uiSkin = "pixel"},
    {.name = "schoolEvil",
     .songs = SCHOOL_EVIL_SONGS,
     .layers = SCHOOL_EVIL_LAYERS,
     .girlfriend = "gf-pixel",
     .playerAim = {.setX = true, .x = -200, .setY = true, .y = -200},
     .noteSkin = "pixel",
     .uiSkin = "pixel"},
    {.name = "mallEvil", .songs = MALL_EVIL_SONGS, .layers = MALL_EVIL_LAYERS, .girlfriend = "gf-christmas"},
    {.name = "hollowmerechurch",
     .songs = HOLLOWMERE_CHURCH_SONGS,
     .zoom = 0.65,
     .layers = HOLLOWMERE_CHURCH_LAYERS,
     .girlfriendShift = {-350, 500},
     .boyfriendShift = {-200, 450},
     .opponentShift = {-450, 520}},
    {.name = "selchurch",
     .songs = SEL_CHURCH_SONGS,
     .zoom = 0.6,
     .layers = SEL_CHURCH_LAYERS,
     .girlfriendShift = {-350, 500},
     .boyfriendShift = {-200, 450},
     .opponentShift = {-365, 500},
     .girlfriendHidden = true},
    {.name = "okchurch",
     .songs = OK_CHURCH_SONGS,
     .zoom = 0.65,
     .layers = OK_CHURCH_LAYERS,
     .girlfriendShift = {-350, 500},
     .boyfriendShift = {-200, 450},
     .opponentShift = {-450, 460}},
    // Any other song.
    {.name = "stage", .songs = {}, .zoom = 0.9, .layers = STAGE_LAYERS},
};

// Only opponents that need special treatment have a row. The set flags matter because 0 is a real
// value: mom gives y = 0 with setY, which is not the same as an axis left out.
constexpr OpponentPlacement OPPONENTS[] = {
    {.character = "bonus", .cameraStart = {100, 409}},
    {.character = "gf", .takesGirlfriendsPlace = true, .storyCameraShiftX = -600},
    {.character = "ulvo", .cameraStart = {0, 409}},
    {.character = "tavishe", .cameraStart = {0, 409}},
    {.character = "tavishe-dark", .cameraStart = {0, 409}},
    {.character = "mom", .turnAim = {.setY = true, .y = 0}, .voicesOnTurn = true},
    {.character = "senpai", .turnAim = {.setX = true, .x = -100, .setY = true, .y = -430}},
    {.character = "senpai-angry", .turnAim = {.setX = true, .x = -100, .setY = true, .y = -430}},
};

} // namespace

std::span<const Stage> stages() { return STAGES; }

// Walks each stage's list until one holds the name: "high" is not in the lists from mall to philly
// and is found in limo. The caller must lower-case the name first.
const Stage& stageForSong(std::string_view lowerName) {
    for (const Stage& stage : STAGES)
        for (std::string_view song : stage.songs)
            if (song == lowerName) return stage;
    // A song that no list names, such as "tutorial", gets the last row. The index comes from the
    // array's size, so a row appended after `stage` would silently become the fallback.
    return STAGES[std::size(STAGES) - 1];
}

// Stage names keep their case, so schoolEvil is found and schoolevil is not. Callers must handle
// null, as stageLook does.
const Stage* findStage(std::string_view name) { return findRow(stages(), &Stage::name, name); }

std::span<const OpponentPlacement> opponentPlacements() { return OPPONENTS; }

// Null means that the character has no special placement, not that something failed. The match is
// exact, so tavishe-dark needs its own row beside tavishe.
const OpponentPlacement* findOpponentPlacement(std::string_view character) {
    return findRow(opponentPlacements(), &OpponentPlacement::character, character);
}

} // namespace content
