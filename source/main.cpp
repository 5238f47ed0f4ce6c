#include <filesystem>
#include <system_error>

#include "ApplicationMain.h"
#include "app/EntryGuard.h"

// Ask hybrid-graphics drivers for the discrete GPU.
extern "C" {
__attribute__((visibility("default"))) unsigned long NvOptimusEnablement = 1;
__attribute__((visibility("default"))) int AmdPowerXpressRequestHighPerformance = 1;
}

namespace {
// The asset tree sits beside the executable; run from elsewhere, look there.
void findAssetTree(const char* argv0) {
    std::error_code ec;
    if (std::filesystem::exists("manifest", ec)) return;
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    std::filesystem::path dir = exe.parent_path();
    if (!dir.empty() && std::filesystem::exists(dir / "manifest", ec)) std::filesystem::current_path(dir, ec);
}
} // namespace

int main(int argc, char** argv) {
    return flixel::EntryGuard::run([&] {
        findAssetTree(argc > 0 ? argv[0] : "");
        return ApplicationMain::main(argc, argv);
    });
}
