/*
 * Scans a scratch folder tree for mods and checks which listed folders are accepted, where their
 * titles come from, and that a missing mod root gives an empty result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "Polymod.h"

namespace fs = std::filesystem;

namespace {

TEST(Polymod, FindsListedModsWithMetadata) {
    // The process id keeps test programs running side by side out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("mods-" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto write = [&](const std::string& dir, const std::string& text) {
        fs::create_directories(root / dir);
        std::ofstream(root / dir / "_polymod_meta.json") << text;
    };
    write("introMod", R"({"title": "Intro Mod", "api_version": "0.1.0"})");
    write("untitled", "{}");
    write("broken", "{not json");
    fs::create_directories(root / "nometa");

    // Six entries go in and two come out, in list order: missing has no folder, nometa no metadata
    // file, broken no valid JSON, and ../introMod leads out of the root.
    auto found = Polymod::init({.modRoot = root.string(),
                                .dirs = {"introMod", "missing", "broken", "nometa", "untitled", "../introMod"}});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].id, "introMod");
    EXPECT_EQ(found[0].title, "Intro Mod");
    EXPECT_EQ(found[1].title, "untitled") << "a mod without a title goes by its folder";
    EXPECT_EQ(Polymod::params().dirs.size(), 6u);
    EXPECT_EQ(Polymod::mods().size(), 2u);

    // The game's own call: nothing under ./mods is the normal case.
    EXPECT_TRUE(Polymod::init({.modRoot = (root / "none").string(), .dirs = {"introMod"}}).empty());
    fs::remove_all(root);
}

} // namespace
