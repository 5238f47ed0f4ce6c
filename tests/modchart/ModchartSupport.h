#pragma once

#include <lua.hpp>
#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ModchartHost.h"
#include "play/PlaySupport.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/headless/HeadlessPlatform.h"
#include "app/FlxG.h"

namespace modcharttest {

using namespace playtest;

// The chart the scripted tests play: 100 BPM (a 150 ms step), an opponent section, then two
// of the player's. The song starts after the 3 s count-in.
inline std::shared_ptr<Song> scriptedChart(const std::string& name = "Scripted", double bpm = 100) {
    return ChartBuilder(name, bpm)
        .section(false, {{600, 0}, {1200, 1}, {1800, 2}})
        .section(true, {{3000, 0}, {3600, 1}, {4200, 2}, {4800, 3}})
        .section(true, {{5400, 0}, {6000, 3}})
        .build();
}

// assets/data/<song>/ of the scratch working folder with its zero offset marker and this script.
inline fs::path writeScript(const std::string& songLower, const std::string& script) {
    const fs::path folder = dataFolder(songLower, {"0.offset"});
    std::ofstream(folder / "modchart.lua", std::ios::binary) << script;
    return folder;
}

// A solid w x h PNG (0xAARRGGBB) at folder/name.png.
inline void writePng(const fs::path& folder, const std::string& name, int w, int h, uint32_t argb) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<uint8_t>(argb >> 16);
        rgba[i + 1] = static_cast<uint8_t>(argb >> 8);
        rgba[i + 2] = static_cast<uint8_t>(argb);
        rgba[i + 3] = static_cast<uint8_t>(argb >> 24);
    }
    fs::create_directories((folder / name).parent_path());
    ASSERT_NE(stbi_write_png((folder / (name + ".png")).string().c_str(), w, h, 4, rgba.data(), w * 4), 0);
}

// Starts the chart with the script in its data folder; the set-up has run when it returns.
inline void startScripted(PlayRunner& runner, const std::shared_ptr<Song>& chart, const std::string& script,
                          PlayRunner::Options options = {}) {
    writeScript(CoolUtil::toLower(chart->song), script);
    options.song = chart->song;
    options.chart = chart;
    ASSERT_TRUE(runner.start(options));
}

// Frames until the song has started and its first exchange ran.
inline void playIntoSong(PlayRunner& runner) {
    for (int i = 0; i < 2000 && !runner.playState().songStarted && runner.outcome().empty(); ++i) runner.step();
    runner.step();
}

// The scripted chart with this script, played until its first exchange ran.
inline PlayState& intoScriptedSong(PlayRunner& runner, const std::string& script) {
    startScripted(runner, scriptedChart(), script);
    playIntoSong(runner);
    return runner.playState();
}

// --- reading the open state through the C API ---

// What read makes of the global on top of the stack, which is popped again.
template <typename Read>
auto withGlobal(const char* name, Read read) {
    lua_State* L = PlayState::lua;
    lua_getglobal(L, name);
    auto value = read(L);
    lua_pop(L, 1);
    return value;
}

inline int globalType(const char* name) {
    return withGlobal(name, [](lua_State* L) { return lua_type(L, -1); });
}

inline double globalNumber(const char* name) {
    return withGlobal(name, [](lua_State* L) { return static_cast<double>(lua_tonumber(L, -1)); });
}

inline std::string globalText(const char* name) {
    return withGlobal(name, [](lua_State* L) {
        size_t len = 0;
        const char* text = lua_tolstring(L, -1, &len);
        return text ? std::string(text, len) : std::string("<not text>");
    });
}

// The strings of a global array of strings, in order (the scripts' call records).
inline std::vector<std::string> globalList(const char* name) {
    std::vector<std::string> out;
    lua_State* L = PlayState::lua;
    lua_getglobal(L, name);
    for (int i = 1; lua_istable(L, -1); ++i) {
        lua_rawgeti(L, -1, i);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            break;
        }
        out.push_back(lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return out;
}

// The message part of a log line ("File.cpp:12: message").
inline std::string messageOf(const std::string& line) {
    const size_t at = line.find(": ");
    return at == std::string::npos ? line : line.substr(at + 2);
}

inline const std::vector<flixel::HeadlessPlatform::MessageBox>& alerts(PlayRunner& runner) {
    return runner.game().platform.messageBoxes;
}

} // namespace modcharttest
