/*
 * Runs a song's Lua script alongside the play screen. setUp() opens a restricted state, runs the
 * script's top level, then writes globals, registers the callbacks and calls the start hook.
 * During the song, exchange() writes position and zooms, calls the update hook and reads back
 * angles and visibility. The open state is held in static fields, so a host asks isOpen() whether
 * that state is its own. Errors caught by the protected calls end in fail(), which leaves the play
 * screen; CallScope puts off closing a state until the outermost call on it has returned.
 */
#include "ModchartHost.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <lua.hpp>

#include "Conductor.h"
#include "CoolUtil.h"
#include "HealthIcon.h"
#include "LoadingState.h"
#include "MainMenuState.h"
#include "ModchartCallbacks.h"
#include "PlayState.h"
#include "Settings.h"
#include "app/Application.h"
#include "app/FlxG.h"
#include "display/FlxBar.h"
#include "display/FlxCamera.h"
#include "display/FlxSprite.h"
#include "platform/Platform.h"
#include "text/FlxText.h"
#include "util/Log.h"
#include "util/Std.h"

using namespace flixel;

// Id of the host that opened the current state, or 0 for none; host ids start at 1, so 0 matches
// no host.
uint64_t ModchartHost::ownerId = 0;
// The state that setUp() opened, compared with PlayState::lua to notice when that pointer has been
// changed elsewhere.
lua_State* ModchartHost::ownedState = nullptr;
// Number of CallScope objects alive. Above zero, a script or a protected call may still be using
// the running state.
int ModchartHost::callDepth = 0;
// The state the outermost scope was opened for; close() delays only this one.
lua_State* ModchartHost::runningState = nullptr;
// A state whose close was asked for during a call, closed by the last CallScope to end.
lua_State* ModchartHost::closeWhenDone = nullptr;

namespace {

// Grows with each host, so a new host at the address of an old one is still told apart.
uint64_t nextId = 1;

// Registry keys of the message handler and of the hook found by the last look-up.
constexpr const char* HANDLER_KEY = "marrowtune.handler";
constexpr const char* HOOK_KEY = "marrowtune.hook";
// Holds the last traceback until lastTraceback() reads it for the log.
constexpr const char* TRACEBACK_KEY = "marrowtune.traceback";

// The message handler of every protected call: keeps the traceback for the log line and
// returns the error value unchanged, so the alert shows the message alone.
int keepTraceback(lua_State* L) {
    // Level 1 starts the traceback at the function that failed and leaves this handler out.
    luaL_traceback(L, L, nullptr, 1);
    lua_setfield(L, LUA_REGISTRYINDEX, TRACEBACK_KEY);
    lua_settop(L, 1);
    return 1;
}

// load and loadstring for text chunks only: bytecode skips the checks the compiler makes.
int loadText(lua_State* L) {
    // Tests the exact type, so a number is not taken for source text and fails the function check
    // below.
    const bool isString = lua_type(L, 1) == LUA_TSTRING;
    if (!isString) {
        luaL_checktype(L, 1, LUA_TFUNCTION);
        // A reader function: its pieces joined, up to a nil or empty piece.
        lua_settop(L, 2);
        // The text gathered so far sits at index 3, above the reader and the chunk name. Each new
        // piece lands on top and is joined to it: "return ", "1" and then nil give "return 1".
        lua_pushliteral(L, "");
        for (;;) {
            lua_pushvalue(L, 1);
            lua_call(L, 0, 1);
            if (lua_isnil(L, -1) || (lua_isstring(L, -1) && lua_objlen(L, -1) == 0)) {
                lua_pop(L, 1);
                break;
            }
            if (!lua_isstring(L, -1)) return luaL_error(L, "reader function must return a string");
            lua_concat(L, 2);
        }
    }
    size_t len = 0;
    const char* chunk = lua_tolstring(L, isString ? 1 : 3, &len);
    // Without a name, a string chunk is named after its own text and a reader's chunk is called
    // "=(load)".
    const char* name = luaL_optstring(L, 2, isString ? chunk : "=(load)");
    // Mode "t" makes the loader refuse bytecode with an ordinary load error.
    if (luaL_loadbufferx(L, chunk, len, name, "t") == 0) return 1;
    lua_pushnil(L);
    // Moves nil below the message, so the script receives nil and the message, as from Lua's own
    // load.
    lua_insert(L, -2);
    return 2;
}

// The libraries a song script gets: no files, processes, native modules or debug access.
int openSandbox(lua_State* L) {
    const struct {
        const char* name;
        lua_CFunction open;
    } libraries[] = {
        {"", luaopen_base},  {LUA_STRLIBNAME, luaopen_string}, {LUA_TABLIBNAME, luaopen_table},
        {LUA_MATHLIBNAME, luaopen_math}, {LUA_BITLIBNAME, luaopen_bit}, {LUA_OSLIBNAME, luaopen_os},
        {LUA_JITLIBNAME, luaopen_jit},
    };
    // Each opener is called as a Lua function with its library name, the way the standard loader
    // does it.
    for (const auto& library : libraries) {
        lua_pushcfunction(L, library.open);
        lua_pushstring(L, library.name);
        lua_call(L, 1, 0);
    }
    // The jit library only switches the compiler on.
    lua_pushnil(L);
    lua_setfield(L, LUA_GLOBALSINDEX, LUA_JITLIBNAME);
    // os keeps its clock and calendar.
    lua_getfield(L, LUA_GLOBALSINDEX, LUA_OSLIBNAME);
    // Builds a new os table and copies just the four kept functions into it, so anything else a
    // Lua release has in os stays out by default.
    lua_createtable(L, 0, 4);
    for (const char* kept : {"clock", "time", "date", "difftime"}) {
        lua_getfield(L, -2, kept);
        lua_setfield(L, -2, kept);
    }
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_GLOBALSINDEX, LUA_OSLIBNAME);
    // The registry's table of loaded libraries still refers to the full os, so the reduced table
    // replaces it there too.
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_insert(L, -2);
    lua_setfield(L, -2, LUA_OSLIBNAME);
    lua_pop(L, 2);
    // Both read script files from disk, and the base library has just defined them, so this must
    // run after the loop above.
    for (const char* removed : {"dofile", "loadfile"}) {
        lua_pushnil(L);
        lua_setfield(L, LUA_GLOBALSINDEX, removed);
    }
    for (const char* replaced : {"load", "loadstring"}) {
        lua_pushcfunction(L, loadText);
        lua_setfield(L, LUA_GLOBALSINDEX, replaced);
    }
    lua_pushcfunction(L, keepTraceback);
    lua_setfield(L, LUA_REGISTRYINDEX, HANDLER_KEY);
    return 0;
}

// Carries one assignment through lua_cpcall, which passes a single pointer. It has no destructor
// to run, so a Lua error may leave writeGlobal at any point.
struct GlobalWrite {
    const char* name;
    double value;
};

int writeGlobal(lua_State* L) {
    const auto* write = static_cast<const GlobalWrite*>(lua_touserdata(L, 1));
    lua_pushnumber(L, write->value);
    lua_setfield(L, LUA_GLOBALSINDEX, write->name);
    return 0;
}

// Request and answer of one look-up; the view must stay valid until the protected call returns.
struct HookLookup {
    std::string_view name;
    bool found = false;
};

// Leaves a function global in the registry's hook slot.
int lookUpHook(lua_State* L) {
    auto* lookup = static_cast<HookLookup*>(lua_touserdata(L, 1));
    lua_pushlstring(L, lookup->name.data(), lookup->name.size());
    lua_gettable(L, LUA_GLOBALSINDEX);
    lookup->found = lua_isfunction(L, -1);
    // lua_cpcall discards whatever its function leaves on the stack, so the hook travels to
    // callLua() through the registry.
    if (lookup->found) lua_setfield(L, LUA_REGISTRYINDEX, HOOK_KEY);
    return 0;
}

// Prefers the application's window and falls back to the platform's message box. With neither,
// nothing is shown and the log line remains the only report.
void showAlert(const std::string& text) {
    Application* app = Application::current();
    if (app && app->window()) app->window()->alert(text, ModchartHost::ALERT_TITLE);
    else if (FlxG::platform) FlxG::platform->showMessageBox(ModchartHost::ALERT_TITLE, text);
}

} // namespace

// One global as read by readBack(), in both forms at once. A nil or a table leaves the defaults,
// so it reads as 0 and false.
struct ModchartHost::ReadBack {
    const char* name;
    // number: as "float" reads it; flag: as "bool" reads it.
    double number = 0;
    bool flag = false;
    // The Lua type of a value that cannot be exchanged, else 0.
    int unsupported = 0;
};

// Counts the calls running on a state, so that a close asked for inside one waits for the
// outermost to return.
class ModchartHost::CallScope {
public:
    explicit CallScope(lua_State* L) {
        // Only the outermost scope records its state; nested ones just raise the count.
        if (ModchartHost::callDepth++ == 0) ModchartHost::runningState = L;
    }
    ~CallScope() {
        if (--ModchartHost::callDepth > 0) return;
        ModchartHost::runningState = nullptr;
        if (lua_State* done = ModchartHost::closeWhenDone) {
            // The pointer is cleared before closing, so the same state cannot be closed a second
            // time.
            ModchartHost::closeWhenDone = nullptr;
            lua_close(done);
        }
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;
};

// The callbacks are held by a shared pointer so that the functions registered in Lua can keep weak
// ones to them.
ModchartHost::ModchartHost(PlayState& owner)
    : screen(owner), callbacks(std::make_shared<ModchartCallbacks>(owner)), id(nextId++) {}

ModchartHost::~ModchartHost() {
    // A host that no longer owns the state does nothing here, so destroying an old screen cannot
    // end the script of a newer one.
    if (isOpen()) PlayState::leavePlayState();
}

std::string ModchartHost::scriptPath(const std::string& songLower) {
    return "assets/data/" + songLower + "/modchart.lua";
}

// True only while a state is set, it is the one setUp() opened, and this host opened it.
bool ModchartHost::isOpen() const { return PlayState::lua && PlayState::lua == ownedState && ownerId == id; }

void ModchartHost::close() {
    lua_State* L = PlayState::lua;
    // The fields are cleared before anything else, so isOpen() is false at once even when the
    // state itself lives on until its running call has returned.
    PlayState::lua = nullptr;
    ownedState = nullptr;
    ownerId = 0;
    if (!L) return;
    if (callDepth > 0 && L == runningState) {
        closeWhenDone = L;
        return;
    }
    lua_close(L);
}

// Expects the error value on top of the stack, copies its text and pops it. The copy matters,
// since Lua may free a popped string.
std::string ModchartHost::takeError(lua_State* L) {
    std::string message = Lua_helper::errorText(L, -1);
    lua_pop(L, 1);
    return message;
}

std::string ModchartHost::lastTraceback(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, TRACEBACK_KEY);
    std::string out = Lua_helper::textOf(L, -1);
    lua_pop(L, 1);
    return out;
}

// The traceback is fetched first because leaving the play screen ends the state it is stored in. L
// is null when no state could be opened, and the log line then has no traceback.
void ModchartHost::fail(const std::string& alert, const std::string& message, lua_State* L) {
    const std::string traceback = L ? lastTraceback(L) : std::string();
    FLX_TRACE(path + ": " + message + (traceback.empty() ? "" : "\n" + traceback));
    showAlert(alert);
    PlayState::leavePlayState();
    FlxG::switchState(LoadingState::getNextState(std::make_shared<MainMenuState>(), false));
}

// Used for failures during setUp() up to the start hook, including a global that cannot be written
// or a callback that cannot be registered.
void ModchartHost::compileError(const std::string& message, lua_State* L) {
    fail("LUA COMPILE ERROR:\n" + message, message, L);
}

// Names the hook or global concerned in the alert, while the log gets the plain message.
void ModchartHost::runtimeError(std::string_view where, const std::string& message, lua_State* L) {
    fail("LUA ERROR:\n" + std::string(where) + "\nruntime error: " + message, message, L);
}

// Needs an open state. On false the failure has been reported and the screen is being left, so the
// caller must stop its own work.
bool ModchartHost::write(const char* name, double value, bool compile) {
    lua_State* L = PlayState::lua;
    CallScope scope(L);
    GlobalWrite request{name, value};
    if (lua_cpcall(L, &writeGlobal, &request) == 0) return true;
    const std::string message = takeError(L);
    if (compile) compileError(message, L);
    else runtimeError(name, message, L);
    return false;
}

void ModchartHost::setUp() {
    // A state an earlier screen left behind is never reached from here.
    PlayState::leavePlayState();
    path = scriptPath(CoolUtil::toLower(PlayState::SONG->song));

    FLX_TRACE("opening a lua state (because we are cool :))");
    lua_State* L = luaL_newstate();
    if (!L) {
        compileError("not enough memory to open a Lua state", nullptr);
        return;
    }
    // Ownership is recorded before any script code runs, so isOpen() holds from here on and
    // close() clears it all together.
    PlayState::lua = ownedState = L;
    ownerId = id;
    Lua_helper::resetNotices();
    // Keeps L usable up to the end of setUp(), even when a failure below asks for the state to be
    // closed.
    CallScope scope(L);
    if (lua_cpcall(L, &openSandbox, nullptr) != 0) {
        compileError(takeError(L), L);
        return;
    }
    FLX_TRACE("Lua version: " LUA_VERSION);
    FLX_TRACE("LuaJIT version: " LUAJIT_VERSION);
    Lua_helper::install();

    // The top level runs before any global or callback exists.
    const int base = lua_gettop(L);
    // The handler goes in at base + 1, below the chunk, which is the position lua_pcall is given.
    // Resetting the top to base later drops it together with all results.
    lua_getfield(L, LUA_REGISTRYINDEX, HANDLER_KEY);
    int status = luaL_loadfilex(L, path.c_str(), "t");
    if (status == 0) status = lua_pcall(L, 0, LUA_MULTRET, base + 1);
    if (status != 0) {
        const std::string message = takeError(L);
        lua_settop(L, base);
        compileError(message, L);
        return;
    }
    lua_settop(L, base);

    // A setting of exactly 1 means the chart's own speed: with a chart at 2.4, a setting of 1
    // gives 2.4 and a setting of 3 gives 3.
    const bool chartSpeed = Settings::scrollSpeed.get() == 1;
    const std::pair<const char*, double> globals[] = {
        {"difficulty", PlayState::storyDifficulty},
        {"bpm", Conductor::bpm},
        {"scrollspeed", chartSpeed ? PlayState::SONG->speed : Settings::scrollSpeed.get()},
        {"fpsCap", Settings::fpsCap.get()},
        {"downscroll", Settings::downscroll.get() ? 1 : 0},
        {"curStep", 0},
        {"curBeat", 0},
        // The step length, as scripts have always been given it.
        {"crochet", Conductor::stepCrochet},
        {"safeZoneOffset", Conductor::safeZoneOffset},
        {"hudZoom", screen.camHUD->zoom},
        {"cameraZoom", FlxG::camera->zoom},
        {"cameraAngle", FlxG::camera->angle},
        {"camHudAngle", screen.camHUD->angle},
        {"followXOffset", 0},
        {"followYOffset", 0},
        {"showOnlyStrums", 0},
        {"strumLine1Visible", 1},
        {"strumLine2Visible", 1},
        {"screenWidth", FlxG::width},
        {"screenHeight", FlxG::height},
        {"hudWidth", screen.camHUD->width},
        {"hudHeight", screen.camHUD->height},
        {"mustHit", 0},
        {"strumLineY", screen.strumLine->y},
    };
    for (const auto& [name, value] : globals)
        if (!write(name, value, true)) return;

    for (const ModchartCallbacks::Entry& entry : ModchartCallbacks::ENTRIES) {
        // The registered function holds only a weak pointer, so a script call made after the host
        // is gone becomes an error and does not touch a destroyed screen.
        std::weak_ptr<ModchartCallbacks> bound = callbacks;
        auto call = entry.call;
        const int registered = Lua_helper::add_callback(L, entry.name, [bound, call](const Lua_helper::Args& args) {
            const std::shared_ptr<ModchartCallbacks> target = bound.lock();
            if (!target) throw std::runtime_error("the play screen of this script is gone");
            return call(*target, args);
        });
        if (registered != 0) {
            compileError(takeError(L), L);
            return;
        }
        if (entry.logged) FLX_TRACE("true");
    }

    const auto& strums = screen.strumLineNotes->members;
    // Records the starting place of at most eight strums, as defaultStrum0X, defaultStrum0Y,
    // defaultStrum0Angle and so on.
    for (size_t i = 0; i < strums.size() && i < 8; ++i) {
        const FlxSprite& strum = *strums[i];
        const std::string index = std::to_string(i);
        FLX_TRACE(Std::string(strum.x) + " " + Std::string(strum.y) + " " + Std::string(strum.angle) + " | strum" +
                  index);
        for (const auto& [axis, value] : {std::pair<const char*, double>{"X", strum.x}, {"Y", strum.y},
                                          {"Angle", strum.angle}}) {
            const std::string name = "defaultStrum" + index + axis;
            // Values are rounded down: 42.7 is stored as 42 and -0.5 as -1.
            if (!write(name.c_str(), std::floor(value), true)) return;
        }
        FLX_TRACE("Adding strum" + index);
    }

    FLX_TRACE("calling start function");
    // Called last, so the start hook can use every global and callback set up above.
    const std::optional<int> started = callLua("start", {PlayState::SONG->song});
    FLX_TRACE("return: " + (started ? std::to_string(*started) : std::string("no state")));
}

// Returns nothing when this host has no open state, 0 when the hook ran or the script does not
// define it, and otherwise the Lua error status, after the failure has been reported.
std::optional<int> ModchartHost::callLua(std::string_view name, std::initializer_list<Lua_helper::Value> args) {
    if (!isOpen()) return std::nullopt;
    lua_State* L = PlayState::lua;
    CallScope scope(L);
    // Hooks can nest, when a script calls a function that calls a hook again. Going back to this
    // height leaves the outer call's stack as it was.
    const int top = lua_gettop(L);

    // The look-up is protected too: a metamethod on the globals may fail.
    HookLookup lookup{name};
    int status = lua_cpcall(L, &lookUpHook, &lookup);
    if (status != 0) {
        const std::string message = takeError(L);
        runtimeError(name, message, L);
        return status;
    }
    if (!lookup.found) return 0;

    lua_getfield(L, LUA_REGISTRYINDEX, HANDLER_KEY);
    // Fetched onto the stack right after the look-up, since a nested callLua() overwrites the
    // registry slot.
    lua_getfield(L, LUA_REGISTRYINDEX, HOOK_KEY);
    for (const Lua_helper::Value& arg : args) Lua_helper::push(L, arg);
    // With top 0 and one argument, the handler is at 1, the hook at 2 and the argument at 3. The
    // single result is dropped.
    status = lua_pcall(L, static_cast<int>(args.size()), 1, top + 1);
    if (status == 0) {
        lua_settop(L, top);
        return 0;
    }
    const std::string message = Lua_helper::errorText(L, -1);
    lua_settop(L, top);
    runtimeError(name, message, L);
    return status;
}

void ModchartHost::setVar(const char* name, double value) {
    // Without an open state the value is silently dropped; a failed write is reported as a runtime
    // error under the global's name.
    if (isOpen()) write(name, value, false);
}

// Returns false when no state is open or the look-up failed. A missing global still counts as read
// and keeps the defaults.
bool ModchartHost::readBack(const char* name, ReadBack& out) {
    if (!isOpen()) return false;
    lua_State* L = PlayState::lua;
    CallScope scope(L);
    // Typed in place, so a read-back copies no text.
    lua_CFunction readGlobal = [](lua_State* S) -> int {
        auto* read = static_cast<ReadBack*>(lua_touserdata(S, 1));
        lua_getfield(S, LUA_GLOBALSINDEX, read->name);
        switch (const int type = lua_type(S, -1)) {
        case LUA_TNUMBER:
            read->number = lua_tonumber(S, -1);
            // The flag looks at the whole part only: 0.5 is false, 1 and -1.2 are true, and NaN is
            // false.
            read->flag = !std::isnan(read->number) && std::trunc(read->number) != 0;
            break;
        case LUA_TBOOLEAN:
            read->flag = lua_toboolean(S, -1) != 0;
            read->number = read->flag ? 1 : 0;
            break;
        case LUA_TSTRING: {
            size_t len = 0;
            const char* chars = lua_tolstring(S, -1, &len);
            const std::string_view text(chars, len);
            read->number = Std::parseFloat(text);
            // Only the exact text "true" sets the flag; the string "1" reads as number 1 but as
            // false.
            read->flag = text == "true";
            break;
        }
        case LUA_TFUNCTION:
        case LUA_TUSERDATA:
        case LUA_TTHREAD:
        case LUA_TLIGHTUSERDATA:
            // Only the type is noted here. The log line is built after the protected call, and the
            // caller gets 0 or false.
            read->unsupported = type;
            break;
        default:
            break;
        }
        return 0;
    };
    if (lua_cpcall(L, readGlobal, &out) != 0) {
        const std::string message = takeError(L);
        runtimeError(name, message, L);
        return false;
    }
    if (out.unsupported) FLX_TRACE(Lua_helper::unsupportedLine(out.unsupported));
    return true;
}

double ModchartHost::getVarFloat(const char* name) {
    ReadBack read{name};
    return readBack(name, read) ? read.number : 0;
}

bool ModchartHost::getVarBool(const char* name) {
    ReadBack read{name};
    return readBack(name, read) && read.flag;
}

// The zooms go one way, to the script. The two angles and the visibility flags come back from the
// script's globals, and those globals decide them on every completed exchange.
void ModchartHost::exchange(double elapsed) {
    if (!screen.executeModchart || !screen.songStarted || !isOpen()) return;
    setVar("songPos", Conductor::songPosition);
    setVar("hudZoom", screen.camHUD->zoom);
    setVar("cameraZoom", FlxG::camera->zoom);
    callLua("update", {elapsed});
    // After a failure the state is closed and the rest of the exchange is skipped.
    if (!isOpen()) return;

    // Everything is read before anything is applied, so a failure partway through leaves the
    // screen unchanged.
    const double cameraAngle = getVarFloat("cameraAngle");
    const double hudAngle = getVarFloat("camHudAngle");
    const bool onlyStrums = getVarBool("showOnlyStrums");
    const bool showOpponent = getVarBool("strumLine1Visible");
    const bool showPlayer = getVarBool("strumLine2Visible");
    if (!isOpen()) return;

    FlxG::camera->angle = cameraAngle;
    screen.camHUD->angle = hudAngle;
    for (FlxBasic* hud : {static_cast<FlxBasic*>(screen.healthBarBG.get()),
                          static_cast<FlxBasic*>(screen.vellEngineWatermark.get()),
                          static_cast<FlxBasic*>(screen.healthBar.get()), static_cast<FlxBasic*>(screen.iconP1.get()),
                          static_cast<FlxBasic*>(screen.iconP2.get()), static_cast<FlxBasic*>(screen.scoreTxt.get())})
        if (hud) hud->visible = !onlyStrums;
    // The first four members of strumLineNotes are the opponent's strums; the player's have a list
    // of their own. Short lists and empty slots are skipped.
    for (size_t i = 0; i < 4; ++i) {
        const auto& opponent = screen.strumLineNotes->members;
        const auto& player = screen.playerStrums->members;
        if (i < opponent.size() && opponent[i]) opponent[i]->visible = showOpponent;
        if (i < player.size() && player[i]) player[i]->visible = showPlayer;
    }
}

void ModchartHost::keepSprites() {
    // Takes the script sprites off the screen's list and closes the gaps. PlayState::luaSprites is
    // left alone, so its shared pointers keep the sprites alive.
    for (const auto& [name, sprite] : PlayState::luaSprites) screen.remove(sprite, true);
}
