// marrowtune-playtest --song <name> --difficulty <index> [--chart <file.json>]
//                     [--presses <file>] [--set <key>=<value>]...
// Plays the song headless at 120 frames a second and prints one JSON object with the result.
// Exit codes: 0 played (complete or game over), 2 bad arguments or a chart that cannot be loaded.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "PlayRunner.h"
#include "util/Log.h"

namespace {

int fail(const std::string& message) {
    std::cerr << "marrowtune-playtest: " << message << std::endl;
    return 2;
}

// The asset tree is the working folder's, or else the one beside the executable.
void findAssetTree(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists("manifest", ec)) return;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    fs::path dir = exe.parent_path();
    if (!dir.empty() && fs::exists(dir / "manifest", ec)) fs::current_path(dir, ec);
}

} // namespace

int main(int argc, char** argv) {
    // Standard output carries only the result; the game's log goes to standard error.
    flixel::Log::setSink([](const std::string& line) { std::cerr << line << '\n'; });

    auto options = PlayRunner::parseArguments(argc, argv);
    if (!options) return fail(options.error());
    std::error_code ec;
    if (options->chartFile) options->chartFile = std::filesystem::absolute(*options->chartFile, ec).string();

    findAssetTree(argc > 0 ? argv[0] : "");
    PlayRunner::loadAssets("./");

    PlayRunner runner;
    auto result = runner.run(options.value());
    if (!result) return fail(result.error());
    std::cout << result->toJson().dump() << std::endl;
    return 0;
}
