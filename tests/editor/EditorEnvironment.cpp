// Every test of this program runs in a scratch working folder: play-tests write offset
// markers and replays beside the working folder's assets.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "util/Log.h"

namespace {

namespace fs = std::filesystem;

class ScratchFolder : public ::testing::Environment {
public:
    void SetUp() override {
        original = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "marrowtune-editor-XXXXXX").string();
        scratch = mkdtemp(pattern.data());
        fs::current_path(scratch);
        fs::create_directories("assets/replays");
        flixel::Log::setSink([](const std::string&) {});
    }
    void TearDown() override {
        flixel::Log::setSink(nullptr);
        fs::current_path(original);
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }
    fs::path original;
    fs::path scratch;
};

const auto* const scratchFolder = ::testing::AddGlobalTestEnvironment(new ScratchFolder);

} // namespace
