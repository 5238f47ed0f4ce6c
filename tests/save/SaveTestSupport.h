/*
 * Gives each save test its own temporary folder and points FlxSave at it, so saves from one test
 * cannot reach another. The two text helpers let a test inspect or plant raw files there.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "save/FlxSave.h"

namespace savetest {

namespace fs = std::filesystem;

// A fresh root folder for saves per test, removed afterwards.
class SaveDir : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "flxsave-XXXXXX").string();
        // mkdtemp fills in the six X's in place, so root is taken from pattern only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        flixel::FlxSave::setRootDirectory(root.string());
    }
    void TearDown() override {
        flixel::FlxSave::setRootDirectory("");
        std::error_code ec;
        // Removal fails if a test took permissions off root; ec keeps errors from throwing.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }

    static std::string readText(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void writeText(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    fs::path root;
};

} // namespace savetest
