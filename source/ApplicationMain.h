#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace flixel {
class Platform;
class Stage;
}

// Sets up the application, its window and asset libraries, runs the event loop.
class ApplicationMain {
public:
    // The program's entry into the game; returns the exit code.
    static int main(int argc, const char* const* argv);
    // Builds and runs the application; config may be null. A null platform means SDL.
    static int create(const nlohmann::json* config, int argc, const char* const* argv,
                      std::unique_ptr<flixel::Platform> platform = nullptr);
    // Called once the libraries are loaded.
    static void start(flixel::Stage& stage);
};
