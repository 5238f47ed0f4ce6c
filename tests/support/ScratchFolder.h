#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "util/Log.h"

namespace support {

// A program's tests run in a scratch working folder (where play screens keep offset markers
// and replays), with the log quiet; tests that look at the log capture it themselves.
class ScratchFolder : public ::testing::Environment {
public:
    explicit ScratchFolder(std::string prefix) : prefix(std::move(prefix)) {}

    void SetUp() override {
        original = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        scratch = mkdtemp(pattern.data());
        std::filesystem::current_path(scratch);
        std::filesystem::create_directories("assets/replays");
        flixel::Log::setSink([](const std::string&) {});
    }
    void TearDown() override {
        flixel::Log::setSink(nullptr);
        std::filesystem::current_path(original);
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }

    std::filesystem::path original;
    std::filesystem::path scratch;

private:
    std::string prefix;
};

} // namespace support
