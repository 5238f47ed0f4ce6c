/*
 * Carries out the calls a song script makes on the play screen, through a table that pairs each
 * script name with a small handler. A handler reads its arguments by position, acts on the
 * cameras, notes or actors, and returns a Value to the script. A note id or actor name that finds
 * nothing makes the handler throw, which ends that call. Sprites made by makeLuaSprite() are kept
 * in PlayState::luaSprites, where getActorByName() finds them for later calls. Tweens pass through
 * tween(), which can call a script function when one ends.
 */
#include "ModchartCallbacks.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "Boyfriend.h"
#include "Character.h"
#include "CoolUtil.h"
#include "Note.h"
#include "PathGuard.h"
#include "PlayState.h"
#include "app/FlxG.h"
#include "display/BitmapData.h"
#include "display/FlxCamera.h"
#include "display/FlxSprite.h"
#include "tween/FlxTween.h"
#include "util/Std.h"

using namespace flixel;

namespace {

using Value = ModchartCallbacks::Value;
using Args = ModchartCallbacks::Args;

// Spells an absent name as "nil" in error messages, the word a script author knows it by.
std::string shown(const ModchartCallbacks::Text& text) { return text ? *text : "nil"; }

// Reads FlxG::camera anew on each call, so no handler holds on to a camera that has since been
// replaced.
FlxCamera& mainCamera() { return *FlxG::camera; }

} // namespace

// Only a reference is kept, so this object must not be used after its PlayState is gone.
ModchartCallbacks::ModchartCallbacks(PlayState& owner) : screen(owner) {}

// clang-format off
const std::array<ModchartCallbacks::Entry, 52> ModchartCallbacks::ENTRIES = {{
    // --- script sprites ---
    {"makeSprite", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        // The id comes back unchanged; a call without one returns an empty Value.
        const Text id = c.makeLuaSprite(a.string(0), a.string(1), a.bool_(2));
        return id ? Value(*id) : Value();
    }},
    {"destroySprite", false, [](ModchartCallbacks& c, const Args& a) -> Value {
        const auto found = PlayState::luaSprites.find(a.string(0).value_or(""));
        // An unknown id is answered with false and is not a script error, unlike the actor
        // functions below.
        if (found == PlayState::luaSprites.end()) return false;
        c.screen.remove(found->second);
        return true;
    }},

    // --- cameras ---
    {"setHudAngle", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        c.screen.camHUD->angle = a.float_(0);
        return {};
    }},
    {"setHudPosition", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        c.screen.camHUD->x = a.int_(0);
        c.screen.camHUD->y = a.int_(1);
        return {};
    }},
    {"getHudX", true, [](ModchartCallbacks& c, const Args&) -> Value { return c.screen.camHUD->x; }},
    {"getHudY", true, [](ModchartCallbacks& c, const Args&) -> Value { return c.screen.camHUD->y; }},
    {"setCamPosition", true, [](ModchartCallbacks&, const Args& a) -> Value {
        mainCamera().x = a.int_(0);
        mainCamera().y = a.int_(1);
        return {};
    }},
    {"getCameraX", true, [](ModchartCallbacks&, const Args&) -> Value { return mainCamera().x; }},
    {"getCameraY", true, [](ModchartCallbacks&, const Args&) -> Value { return mainCamera().y; }},
    {"setCamZoom", true, [](ModchartCallbacks&, const Args& a) -> Value {
        mainCamera().zoom = a.int_(0);
        return {};
    }},
    {"setHudZoom", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        c.screen.camHUD->zoom = a.int_(0);
        return {};
    }},

    // --- rendered notes ---
    {"getRenderedNotes", true, [](ModchartCallbacks& c, const Args&) -> Value {
        // Counts the slots of the list, empty ones included. Valid ids run from 0 to this number
        // minus one, and note() still refuses an id whose slot is empty.
        return static_cast<int>(c.screen.notes->members.size());
    }},
    {"getRenderedNoteX", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        // The script's own function name is passed along so that the error text says which call
        // had the bad id.
        return c.note("getRenderedNoteX", a.int_(0)).x;
    }},
    {"getRenderedNoteY", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        return c.note("getRenderedNoteY", a.int_(0)).y;
    }},
    {"getRenderedNoteType", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        return c.note("getRenderedNoteType", a.int_(0)).noteData;
    }},
    {"isSustain", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        return c.note("isSustain", a.int_(0)).isSustainNote;
    }},
    {"isParentSustain", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        return c.note("isParentSustain", a.int_(0)).prevNote->isSustainNote;
    }},
    {"getRenderedNoteParentX", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        return c.note("getRenderedNoteParentX", a.int_(0)).prevNote->x;
    }},
    {"getRenderedNoteParentY", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        return c.note("getRenderedNoteParentY", a.int_(0)).prevNote->y;
    }},
    {"getRenderedNoteHit", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        // Despite its name this tells whose note it is, not whether it was hit: mustPress is the
        // flag by which getRenderedNoteCalcX picks the player's strums.
        return c.note("getRenderedNoteHit", a.int_(0)).mustPress;
    }},
    {"getRenderedNoteCalcX", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        const Note& n = c.note("getRenderedNoteCalcX", a.int_(0));
        // The sign of noteData is dropped before it serves as an index, so 2 and -2 both mean lane
        // 2.
        const size_t lane = static_cast<size_t>(std::abs(static_cast<long>(n.noteData)));
        // With mustPress set and noteData 2, the result is the x of playerStrums member 2. Without
        // it, member 2 of strumLineNotes is used. The note's own x plays no part.
        const auto& strums = n.mustPress ? c.screen.playerStrums->members : c.screen.strumLineNotes->members;
        // The lane comes from chart data, so it is checked against the list before use; a lane
        // beyond the strums or an empty slot becomes a script error.
        if (lane >= strums.size() || !strums[lane])
            throw std::runtime_error("getRenderedNoteCalcX: no strum for lane " + std::to_string(lane));
        return strums[lane]->x;
    }},
    {"anyNotes", true, [](ModchartCallbacks& c, const Args&) -> Value { return !c.screen.notes->members.empty(); }},
    {"getRenderedNoteStrumtime", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        return c.note("getRenderedNoteStrumtime", a.int_(0)).strumTime;
    }},
    {"getRenderedNoteScaleX", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        return c.note("getRenderedNoteScaleX", a.int_(0)).scale.x;
    }},
    {"setRenderedNotePos", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        // The id is the last argument here, after x and y. The other note setters also take their
        // values first and the id last.
        const int id = a.int_(2);
        const auto& members = c.screen.notes->members;
        // Makes the same three checks as note(), but with its own message. The negative test has
        // to come before the cast, which would turn -1 into a huge index.
        if (id < 0 || static_cast<size_t>(id) >= members.size() || !members[static_cast<size_t>(id)])
            throw std::runtime_error("error! you cannot set a rendered notes position when it doesnt exist! ID: " +
                                     std::to_string(id));
        Note& n = *members[static_cast<size_t>(id)];
        // Marks the note as changed by the script. The alpha, scale and angle setters set the same
        // flag, so a new note setter should do so too.
        n.modifiedByLua = true;
        n.x = a.float_(0);
        n.y = a.float_(1);
        return {};
    }},
    {"setRenderedNoteAlpha", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        Note& n = c.note("setRenderedNoteAlpha", a.int_(1));
        n.modifiedByLua = true;
        n.alpha = a.float_(0);
        return {};
    }},
    {"setRenderedNoteScale", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        Note& n = c.note("setRenderedNoteScale", a.int_(2));
        n.modifiedByLua = true;
        // Takes a width and a height in pixels, not a factor as setActorScale does.
        n.setGraphicSize(a.int_(0), a.int_(1));
        return {};
    }},
    {"getRenderedNoteWidth", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        return c.note("getRenderedNoteWidth", a.int_(0)).width;
    }},
    {"setRenderedNoteAngle", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        Note& n = c.note("setRenderedNoteAngle", a.int_(1));
        n.modifiedByLua = true;
        n.angle = a.float_(0);
        return {};
    }},

    // --- actors ---
    {"setActorX", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        // Actor setters take the value first and the name second, while the getters take the name
        // as their first argument.
        c.actor("setActorX", a.string(1)).x = a.int_(0);
        return {};
    }},
    {"setActorAlpha", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        c.actor("setActorAlpha", a.string(1)).alpha = a.float_(0);
        return {};
    }},
    {"setActorY", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        c.actor("setActorY", a.string(1)).y = a.int_(0);
        return {};
    }},
    {"setActorAngle", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        c.actor("setActorAngle", a.string(1)).angle = a.int_(0);
        return {};
    }},
    {"setActorScale", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        // From the hitbox width, which setGraphicSize leaves alone: a repeated call gives the same size.
        FlxSprite& actor = c.actor("setActorScale", a.string(1));
        // The factor applies to the hitbox width: an actor 150 wide with factor 1.5 gets a graphic
        // 225 wide, and a second call with 1.5 gives 225 again.
        actor.setGraphicSize(Std::int_(actor.width * a.float_(0)));
        return {};
    }},
    {"getActorWidth", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        return c.actor("getActorWidth", a.string(0)).width;
    }},
    {"getActorHeight", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        return c.actor("getActorHeight", a.string(0)).height;
    }},
    {"getActorAlpha", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        return static_cast<double>(c.actor("getActorAlpha", a.string(0)).alpha);
    }},
    {"getActorAngle", true, [](ModchartCallbacks& c, const Args& a) -> Value {
        return c.actor("getActorAngle", a.string(0)).angle;
    }},
    {"getActorX", true, [](ModchartCallbacks& c, const Args& a) -> Value { return c.actor("getActorX", a.string(0)).x; }},
    {"getActorY", true, [](ModchartCallbacks& c, const Args& a) -> Value { return c.actor("getActorY", a.string(0)).y; }},

    // --- tweens ---
    {"tweenCameraPos", false, [](ModchartCallbacks& c, const Args& a) -> Value {
        // The script passes x, y, seconds and an optional completion function. That function
        // receives the fixed word "camera", since there is no actor name to hand back.
        c.tween(FlxG::camera, {{"x", a.int_(0)}, {"y", a.int_(1)}}, a.float_(2), FlxEase::cubeIn, a.string(3), "camera");
        return {};
    }},
    {"tweenCameraAngle", false, [](ModchartCallbacks& c, const Args& a) -> Value {
        c.tween(FlxG::camera, {{"angle", a.float_(0)}}, a.float_(1), FlxEase::cubeIn, a.string(2), "camera");
        return {};
    }},
    {"tweenCameraZoom", false, [](ModchartCallbacks& c, const Args& a) -> Value {
        c.tween(FlxG::camera, {{"zoom", a.float_(0)}}, a.float_(1), FlxEase::cubeIn, a.string(2), "camera");
        return {};
    }},
    {"tweenHudPos", false, [](ModchartCallbacks& c, const Args& a) -> Value {
        // The HUD tweens also report "camera", so a completion function shared with the main
        // camera cannot tell from its argument which of the two has finished.
        c.tween(c.screen.camHUD, {{"x", a.int_(0)}, {"y", a.int_(1)}}, a.float_(2), FlxEase::cubeIn, a.string(3),
                "camera");
        return {};
    }},
    {"tweenHudAngle", false, [](ModchartCallbacks& c, const Args& a) -> Value {
        c.tween(c.screen.camHUD, {{"angle", a.float_(0)}}, a.float_(1), FlxEase::cubeIn, a.string(2), "camera");
        return {};
    }},
    {"tweenHudZoom", false, [](ModchartCallbacks& c, const Args& a) -> Value {
        c.tween(c.screen.camHUD, {{"zoom", a.float_(0)}}, a.float_(1), FlxEase::cubeIn, a.string(2), "camera");
        return {};
    }},
    {"tweenPos", false, [](ModchartCallbacks& c, const Args& a) -> Value {
        // The last number is the position of the duration argument; the completion function is
        // read from the one after it. Here that is name 0, x 1, y 2, seconds 3, function 4.
        c.actorTween("tweenPos", a, {{"x", a.int_(1)}, {"y", a.int_(2)}}, 3);
        return {};
    }},
    {"tweenPosXAngle", false, [](ModchartCallbacks& c, const Args& a) -> Value {
        c.actorTween("tweenPosXAngle", a, {{"x", a.int_(1)}, {"angle", a.float_(2)}}, 3);
        return {};
    }},
    {"tweenPosYAngle", false, [](ModchartCallbacks& c, const Args& a) -> Value {
        c.actorTween("tweenPosYAngle", a, {{"y", a.int_(1)}, {"angle", a.float_(2)}}, 3);
        return {};
    }},
    {"tweenAngle", false, [](ModchartCallbacks& c, const Args& a) -> Value {
        // One target value instead of two moves the duration to position 2 and the completion
        // function to 3.
        c.actorTween("tweenAngle", a, {{"angle", a.int_(1)}}, 2);
        return {};
    }},
    {"tweenFadeIn", false, [](ModchartCallbacks& c, const Args& a) -> Value {
        // The target alpha comes from the script, here and in tweenFadeOut. Apart from the name
        // used in errors, the two differ only in their easing curve.
        c.actorTween("tweenFadeIn", a, {{"alpha", a.int_(1)}}, 2, FlxEase::circIn);
        return {};
    }},
    {"tweenFadeOut", false, [](ModchartCallbacks& c, const Args& a) -> Value {
        c.actorTween("tweenFadeOut", a, {{"alpha", a.int_(1)}}, 2, FlxEase::circOut);
        return {};
    }},
}};
// clang-format on

std::shared_ptr<FlxSprite> ModchartCallbacks::getActorByName(const Text& name) const {
    // A static string lets the reference below bind to a name that is absent without copying or
    // dangling.
    static const std::string none;
    const std::string& text = name ? *name : none;
    // The three character names are tested first, so a script sprite stored under "dad" can never
    // be reached by that id.
    if (text == "boyfriend") return screen.boyfriend;
    if (text == "dad") return screen.dad;
    if (text == "girlfriend") return screen.gf;
    // Script sprites come before strum numbers: a sprite with the id "3" hides strum 3 from the
    // script.
    const auto sprite = PlayState::luaSprites.find(text);
    if (sprite != PlayState::luaSprites.end()) return sprite->second;
    // Text without a leading integer counts as 0, so a misspelled name such as "boyfrend" yields
    // strum 0 and no error, as long as that strum exists. "7" yields strum 7.
    const int index = Std::parseInt(text).value_or(0);
    const auto& strums = screen.strumLineNotes->members;
    if (index < 0 || static_cast<size_t>(index) >= strums.size()) return nullptr;
    return strums[static_cast<size_t>(index)];
}

// Turns a failed look-up into an exception that names the script function. The local shared
// pointer ends with this method, so the reference relies on the screen or the sprite map still
// owning the actor; use it within the call and do not store it.
FlxSprite& ModchartCallbacks::actor(const char* callback, const Text& name) const {
    const std::shared_ptr<FlxSprite> found = getActorByName(name);
    if (!found) throw std::runtime_error(std::string(callback) + ": no actor named " + shown(name));
    return *found;
}

// An id is simply a position in the list of notes at this moment. Do not keep the id or the
// reference across changes to that list, since the slot may then be empty or hold another note.
Note& ModchartCallbacks::note(const char* callback, int id) const {
    const auto& members = screen.notes->members;
    if (id < 0 || static_cast<size_t>(id) >= members.size() || !members[static_cast<size_t>(id)])
        throw std::runtime_error(std::string(callback) + ": no rendered note with ID " + std::to_string(id));
    return *members[static_cast<size_t>(id)];
}

// Checks the name, loads the image, draws it into a fitted bitmap, stores the sprite under its id
// and puts it on the screen. The checks that throw come before the map and the draw list are
// touched, so a refused or unreadable image leaves both as they were.
ModchartCallbacks::Text ModchartCallbacks::makeLuaSprite(const Text& path, const Text& id, bool drawBehind) {
    // Every part of the name stays inside the song's folder ("bg/sky" is fine, ".." is not).
    const std::string name = path.value_or("");
    // Checks the name one part at a time: "bg/sky" is tested as "bg" and then "sky". For the last
    // part slash is npos, and substr cuts the oversized length off at the end of the name.
    for (size_t start = 0;;) {
        const size_t slash = name.find('/', start);
        const std::string why = PathGuard::whyUnsafe(std::string_view(name).substr(start, slash - start));
        if (!why.empty()) throw std::runtime_error("makeSprite: refused image name \"" + name + "\": " + why);
        // The exit comes after the check, so the last part, or a name without any slash, is tested
        // as well.
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    std::error_code ec;
    std::string folder = std::filesystem::current_path(ec).string();
    // A working directory that already ends in a slash, such as the root, must not get a second
    // one.
    if (!folder.ends_with('/')) folder += '/';
    // The song name is lowered as it is for the script path, so images lie beside modchart.lua.
    // The extension is added here and the script leaves it out.
    const std::string file =
        folder + "assets/data/" + CoolUtil::toLower(PlayState::SONG->song) + "/" + name + ".png";
    std::string reason;
    const std::shared_ptr<BitmapData> image = BitmapData::fromFile(file, &reason);
    // An image with no width or height is refused as well, because the scale below divides by
    // both.
    if (!image || image->width() <= 0 || image->height() <= 0)
        throw std::runtime_error("makeSprite: cannot read " + file + ": " + (reason.empty() ? "no image" : reason));

    // Shrunk to fit the game area, never enlarged; drawn into a bitmap of its own.
    auto sprite = std::make_shared<FlxSprite>(0, 0);
    // For a game area of 1280 by 720, an image of 2560 by 1080 gives the smallest of 0.5, 0.667
    // and 1, so 0.5 and a sprite of 1280 by 540. An image of 640 by 360 stays at 1.
    const double r = std::min({FlxG::width / static_cast<double>(image->width()),
                               FlxG::height / static_cast<double>(image->height()), 1.0});
    // Rounding down keeps the bitmap from growing past the game area by a pixel.
    sprite->makeGraphic(static_cast<int>(std::floor(image->width() * r)),
                        static_cast<int>(std::floor(image->height() * r)), 0x00000000);
    // Flixel can share one makeGraphic bitmap between sprites of equal size and colour, so the
    // image is drawn into a copy; otherwise it could appear on other sprites too.
    std::shared_ptr<BitmapData> pixels = sprite->pixels()->clone();
    pixels->fillRect(FlxRect(0, 0, pixels->width(), pixels->height()), 0x00000000);
    pixels->drawScaled(*image, r, r, true);
    sprite->setPixels(pixels);

    const std::string key = id.value_or("");
    // A second sprite with the same id takes over the entry, and later look-ups find the new one.
    PlayState::luaSprites.insert_or_assign(key, sprite);
    // Appended at the very end of the draw list (add would fill the first hole instead).
    auto append = [this](const std::shared_ptr<FlxBasic>& object) { screen.insert(screen.members.size(), object); };
    // To get behind the characters, the sprite is appended first and the three are taken out and
    // appended again after it. The list then ends in sprite, gf, boyfriend, dad, so all four are
    // drawn above whatever was there before.
    if (drawBehind) {
        screen.remove(screen.gf, true);
        screen.remove(screen.boyfriend, true);
        screen.remove(screen.dad, true);
        append(sprite);
        append(screen.gf);
        append(screen.boyfriend);
        append(screen.dad);
    } else {
        append(sprite);
    }
    return id;
}

void ModchartCallbacks::tween(std::shared_ptr<FlxBasic> target, TweenProperties values, double seconds,
                              EaseFunction ease, const Text& completion, Value argument) {
    // A weak pointer keeps a running tween from holding the screen alive. shared_from_this
    // requires that the screen is already owned by a shared pointer.
    std::weak_ptr<PlayState> owner = std::static_pointer_cast<PlayState>(screen.shared_from_this());
    TweenCallback done = nullptr;
    // Without a function name, or with an empty one, the tween simply ends and calls nothing.
    if (completion && !completion->empty()) {
        // The name is copied into the callback because the caller's string is gone long before the
        // tween ends.
        done = [owner, name = *completion, argument = std::move(argument)](FlxTween&) {
            // The screen is held weakly: after it closed its state, this finds none open.
            if (auto playing = owner.lock()) playing->callLua(name, {argument});
        };
    }
    FlxTween::tween(std::move(target), std::move(values), seconds, {.ease = std::move(ease), .onComplete = done});
}

void ModchartCallbacks::actorTween(const char* callback, const Args& args, TweenProperties values, int timeArg,
                                   EaseFunction ease) {
    const Text name = args.string(0);
    // Looks the actor up directly instead of through actor(), because the tween needs the shared
    // pointer and not a bare reference.
    std::shared_ptr<FlxSprite> target = getActorByName(name);
    if (!target) throw std::runtime_error(std::string(callback) + ": no actor named " + shown(name));
    // The completion function gets the actor's name as its argument: a tweenPos on "dad" with the
    // function "done" ends in done("dad").
    tween(std::move(target), std::move(values), args.float_(timeArg), std::move(ease), args.string(timeArg + 1),
          name ? Value(*name) : Value());
}
