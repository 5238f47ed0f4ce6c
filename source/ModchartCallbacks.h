#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "Lua_helper.h"
#include "tween/FlxEase.h"
#include "tween/TweenOptions.h"

namespace flixel {
class FlxBasic;
class FlxSprite;
}
class Note;
class PlayState;

// The 52 functions a song script calls: actors and script sprites, rendered notes, the two
// cameras and tweens. Each reads its arguments by the bridge's rules and reports a bad name,
// id or file as a Lua error of that call.
class ModchartCallbacks {
public:
    using Value = Lua_helper::Value;
    using Args = Lua_helper::Args;
    using Text = std::optional<std::string>;

    struct Entry {
        const char* name;
        // The set-up logs "true" after registering it.
        bool logged;
        Value (*call)(ModchartCallbacks&, const Args&);
    };
    // In the order they are registered.
    static const std::array<Entry, 52> ENTRIES;

    explicit ModchartCallbacks(PlayState& screen);

    // "boyfriend", "dad", "girlfriend", a script sprite id, else the strum at the name's
    // leading integer (0 when it has none); null for a strum index that does not exist.
    std::shared_ptr<flixel::FlxSprite> getActorByName(const Text& name) const;
    // makeSprite: <cwd>/assets/data/<song>/<path>.png, fitted into the game area, stored under
    // id and drawn by the game camera, behind the characters when asked. Returns id.
    Text makeLuaSprite(const Text& path, const Text& id, bool drawBehind);

private:
    flixel::FlxSprite& actor(const char* callback, const Text& name) const;
    Note& note(const char* callback, int id) const;
    // A cube-in (or given) tween whose end calls the named script function with argument.
    void tween(std::shared_ptr<flixel::FlxBasic> target, flixel::TweenProperties values, double seconds,
               flixel::EaseFunction ease, const Text& completion, Value argument);
    void actorTween(const char* callback, const Args& args, flixel::TweenProperties values, int timeArg,
                    flixel::EaseFunction ease = flixel::FlxEase::cubeIn);

    PlayState& screen;
};
