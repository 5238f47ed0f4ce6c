#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Lua_helper.h"

struct lua_State;
class ModchartCallbacks;
class PlayState;

// The play screen's song script: opens the state in the countdown, publishes the globals and
// callbacks, calls the hooks, exchanges globals every frame, and on any script error shows
// the alert, closes the state and goes back to the main menu.
class ModchartHost {
public:
    static constexpr const char* ALERT_TITLE = "Vell Engine Modcharts";

    explicit ModchartHost(PlayState& screen);
    ~ModchartHost();
    ModchartHost(const ModchartHost&) = delete;
    ModchartHost& operator=(const ModchartHost&) = delete;

    // Where a song's script lives, relative to the working directory.
    static std::string scriptPath(const std::string& songLower);

    // Opens the state, runs the script's top level, publishes globals, callbacks and strum
    // defaults, then calls "start".
    void setUp();
    // Whether PlayState::lua holds the state this screen's set-up opened.
    bool isOpen() const;
    // The start of the frame: song position and zooms out, "update", angles and visibility in.
    void exchange(double elapsed);

    // The hook's protected call (status 0 when it ran or is not defined); none without an open
    // state. A failure takes the error path.
    std::optional<int> callLua(std::string_view name, std::initializer_list<Lua_helper::Value> args = {});
    void setVar(const char* name, double value);
    // Read-backs: numbers, booleans (1/0) and texts converted as "float" / "bool"; anything
    // else, and any global of a closed state, reads as 0 / false.
    double getVarFloat(const char* name);
    bool getVarBool(const char* name);

    // Closes whatever state PlayState::lua holds (after the outermost call on it returns).
    static void close();
    // Script sprites belong to the sprite map, not to the screen: taken out of its draw list
    // before the screen destroys its members.
    void keepSprites();

private:
    struct ReadBack;
    bool readBack(const char* name, ReadBack& out);
    // Logs one line (file, message, traceback), shows the alert, closes and requests the main menu.
    void fail(const std::string& alert, const std::string& message, lua_State* L);
    void compileError(const std::string& message, lua_State* L);
    void runtimeError(std::string_view where, const std::string& message, lua_State* L);
    // A protected global write; false (with the error taken) when it failed.
    bool write(const char* name, double value, bool compile);
    // The error value on top of L as text, popped.
    static std::string takeError(lua_State* L);
    // The traceback the last failing call's message handler kept.
    static std::string lastTraceback(lua_State* L);

    PlayState& screen;
    std::shared_ptr<ModchartCallbacks> callbacks;
    std::string path;
    const uint64_t id;

    // The host whose set-up opened PlayState::lua, and that state.
    static uint64_t ownerId;
    static lua_State* ownedState;
    // Nested calls into the running state; a close asked for meanwhile waits for the outermost.
    static int callDepth;
    static lua_State* runningState;
    static lua_State* closeWhenDone;
    class CallScope;
};
