#pragma once

#include <span>
#include <string_view>

// The stages of the play screen as rows: which songs choose each, its zoom, the layers built
// in drawing order, where the characters stand and where the camera looks. Read by the play
// screen's stage builder, by the asset generator (which paints the layers) and by the tests.
namespace content {

// How a layer's picture is made.
enum class LayerKind {
    Image,        // images/<key>.png
    SparrowAtlas, // images/<key>.png with images/<key>.xml
    PackerAtlas,  // images/<key>.png with images/<key>.txt
    Dancers,      // limousine dancers (they load their own atlas)
    Girls,        // the school's background girls (they load their own atlas)
};

// The play-screen field a layer fills: the props that later move on beats, steps or frames.
enum class Prop {
    None,
    HalloweenBG,
    PhillyCityLights,
    PhillyTrain,
    Limo,
    LimoDancers,
    UpperBoppers,
    BottomBoppers,
    Santa,
    BgGirls,
    EmberlockBG,
};

// When a layer joins the screen: with the backdrop, or between the girlfriend and the opponent.
enum class Placement { Backdrop, BeforeOpponent };

// One animation of a layer: every frame whose name starts with `prefix`, or, with no prefix,
// the numbered frames `first` to `last` of the sheet.
struct LayerAnimation {
    std::string_view name = {};
    std::string_view prefix = {};
    int first = 0, last = -1;
    double fps = 30;
    bool loop = true;
};

struct StageLayer {
    std::string_view key = {};
    LayerKind kind = LayerKind::Image;
    double x = 0, y = 0;
    // A group of `count` sprites, the i-th `stepX` × i further right; with `numbered` the i-th
    // loads key + i.
    int count = 1;
    double stepX = 0;
    bool numbered = false;
    std::span<const LayerAnimation> animations = {};
    // Played once the animations are added; empty: none.
    std::string_view play = {};
    // Graphic width = int(width × widthFactor), the height following; 0: natural size.
    double widthFactor = 0;
    // On a pixel backdrop: graphic width = int(W × pixelWidth), W = int(first layer's width × 6).
    double pixelWidth = 0;
    // The hit box follows the new size.
    bool hitbox = false;
    // Scale set directly on both axes; 0: left alone.
    double scale = 0;
    double scrollX = 1, scrollY = 1;
    bool antialiasing = false;
    bool active = true;
    bool visible = true;
    // Built always, shown only with the setting "distractions".
    bool distractionsOnly = false;
    Prop prop = Prop::None;
    Placement placement = Placement::Backdrop;
};

struct Shift {
    double x = 0, y = 0;
};

// Where the camera looks on a turn, against the singer's midpoint: each axis either keeps the
// usual aim or is set to midpoint + offset.
struct CameraAim {
    bool setX = false;
    double x = 0;
    bool setY = false;
    double y = 0;
};

// An opponent put at `from` that floats to `to` and back for ever.
struct OpponentFloat {
    bool floats = false;
    Shift from = {}, to = {};
    double seconds = 0;
    double loopDelay = 0;
};

struct Stage {
    // Kept in PlayState::curStage.
    std::string_view name = {};
    // Lower-case song names that choose the stage.
    std::span<const std::string_view> songs = {};
    // The camera's resting zoom.
    double zoom = 1.05;
    std::span<const StageLayer> layers = {};
    // Pixel art sized from its first layer (see StageLayer::pixelWidth).
    bool pixelBackdrop = false;
    // A sound loaded into the sound list with the stage (not played); empty: none.
    std::string_view sound = {};
    // The girlfriend's character id.
    std::string_view girlfriend = "gf";
    // Added to where each character is made.
    Shift girlfriendShift = {}, boyfriendShift = {}, opponentShift = {};
    bool girlfriendHidden = false;
    OpponentFloat opponentFloat = {};
    // The camera on the player's turns.
    CameraAim playerAim = {};
    // Rows of the note-skin and HUD-skin tables.
    std::string_view noteSkin = "default";
    std::string_view uiSkin = "default";
};

// How an opponent changes the set-up, by its character id.
struct OpponentPlacement {
    std::string_view character = {};
    // Added to the camera start point.
    Shift cameraStart = {};
    // Stands where the girlfriend stands, and she is hidden.
    bool takesGirlfriendsPlace = false;
    // In story mode: added to the start point's x, then the camera zooms in.
    double storyCameraShiftX = 0;
    // The camera on the opponent's turns.
    CameraAim turnAim = {};
    // The voices come back to full volume on the opponent's turns.
    bool voicesOnTurn = false;
};

// Every stage; the last is the one any other song gets.
std::span<const Stage> stages();
// The stage a lower-case song name chooses.
const Stage& stageForSong(std::string_view lowerName);
// A stage by its name; null when there is none.
const Stage* findStage(std::string_view name);

std::span<const OpponentPlacement> opponentPlacements();
// Null for an opponent that changes nothing.
const OpponentPlacement* findOpponentPlacement(std::string_view character);

// Where characters are made before the stage moves them.
inline constexpr Shift GIRLFRIEND_AT{400, 130};
inline constexpr Shift OPPONENT_AT{100, 100};
inline constexpr Shift BOYFRIEND_AT{770, 450};
// The scroll factor of the girlfriend.
inline constexpr double GIRLFRIEND_SCROLL = 0.95;
// Pixel art is drawn six times its size.
inline constexpr double PIXEL_ZOOM = 6;

} // namespace content
