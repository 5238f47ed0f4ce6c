#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "PlayRunner.h"
#include "util/Log.h"

namespace benchscratch {

// The program's scratch working folder (offset markers, replays, scripts), with the generated
// asset tree loaded and the log muted; made once.
inline void enter() {
    static bool done = false;
    if (done) return;
    done = true;
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "marrowtune-playbench-XXXXXX").string();
    fs::current_path(mkdtemp(pattern.data()));
    flixel::Log::setSink([](const std::string&) {});
    PlayRunner::loadAssets(std::string(ASSET_ROOT) + "/");
}

// assets/data/<song>/ of the scratch folder with a zero offset marker; returns the folder.
inline std::filesystem::path songFolder(const std::string& songLower) {
    enter();
    const std::filesystem::path folder = std::filesystem::path("assets/data") / songLower;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "0.offset");
    return folder;
}

} // namespace benchscratch
