/*
 * Checks that the library manifests and the generated tree agree. Each manifest is parsed, its
 * entries are compared with the files on disk, and the paths are gathered into one map so that
 * duplicates and unlisted files show up. Further tests ask for particular files by path, directly
 * under assets/ or in the shared library, and check the line formats of the text data.
 */
#include "GeneratedTree.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace {
const std::vector<std::string> LIBS{"songs", "shared", "tutorial", "week1", "week2",
                                    "week3", "week4", "week5",    "week6", "default"};

// Bad or missing JSON comes back as a discarded value, not as an exception.
nlohmann::json manifest(const std::string& lib) {
    return nlohmann::json::parse(GeneratedTree::readText("manifest/" + lib + ".json"), nullptr, false);
}
} // namespace

TEST(Manifest, EveryLibraryListsWhatItHolds) {
    // Maps each listed path to its library; filled across all the manifests, then searched in the
    // walk over the tree.
    std::map<std::string, std::string> owner;
    for (const std::string& lib : LIBS) {
        const nlohmann::json m = manifest(lib);
        ASSERT_FALSE(m.is_discarded()) << lib;
        EXPECT_EQ(m["name"], lib);
        EXPECT_EQ(m["rootPath"], "");
        for (const auto& a : m["assets"]) {
            const std::string path = a["path"], id = a["id"], type = a["type"];
            EXPECT_TRUE(GeneratedTree::exists(path)) << path;
            // The default library uses the bare path as id; the others prefix their name, as in
            // shared:assets/shared/music/breakfast.ogg.
            const std::string expectedId = lib == "default" ? path : lib + ":" + path;
            EXPECT_EQ(id, expectedId);
            if (lib != "default") { EXPECT_EQ(path.rfind("assets/" + lib + "/", 0), 0u) << path; }
            // emplace reports false when the path is already present, so a repeat within one
            // manifest or across two fails.
            EXPECT_TRUE(owner.emplace(path, lib).second) << path << " listed twice";
            const std::string ext = path.substr(path.rfind('.'));
            if (ext == ".png") { EXPECT_EQ(type, "IMAGE") << path; }
            if (ext == ".json" || ext == ".xml" || ext == ".txt") { EXPECT_EQ(type, "TEXT") << path; }
            if (ext == ".mp4") { EXPECT_EQ(type, "BINARY") << path; }
            if (ext == ".ogg") {
                // The extension cannot tell music from sound, so the folder decides: /music/ and
                // /songs/ are MUSIC, the rest SOUND.
                const bool music = path.find("/music/") != std::string::npos || path.find("/songs/") != std::string::npos;
                EXPECT_EQ(type, music ? "MUSIC" : "SOUND") << path;
            }
        }
    }
    // These libraries must have a manifest even though they hold no assets.
    for (const char* lib : {"tutorial", "week1", "week2", "week3", "week4", "week5", "week6"})
        EXPECT_TRUE(manifest(std::string(lib))["assets"].empty()) << lib;
    // Every file of the tree is in exactly one manifest.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GeneratedTree::root() / "assets")) {
        if (!entry.is_regular_file()) continue;
        // generic_string gives forward slashes whatever the platform, matching the manifest paths
        // used as keys.
        const std::string rel = std::filesystem::relative(entry.path(), GeneratedTree::root()).generic_string();
        // Replays and offset files may lie in the tree without being listed.
        if (rel.rfind("assets/replays/", 0) == 0 || rel.find(".offset") != std::string::npos) continue;
        EXPECT_TRUE(owner.count(rel)) << rel << " is in no manifest";
    }
}

TEST(Manifest, FilesReadDirectlyLiveOnlyInPreload) {
    // Charts, text data and the video are opened by path, so only the preload copy may exist.
    for (const std::string& lib : LIBS) {
        if (lib == "default") continue;
        // Kept in a variable because looping over a member of a temporary would leave the loop
        // with a dangling reference.
        const auto listed = manifest(lib);
        for (const auto& a : listed["assets"]) {
            const std::string path = a["path"];
            EXPECT_EQ(path.find("/data/"), std::string::npos) << path;
            EXPECT_EQ(path.find("/videos/"), std::string::npos) << path;
        }
    }
}

// Existence is tested directly under assets/, so a copy in assets/shared/ alone does not count.
TEST(Manifest, MenuArtIsReachableBeforeALevelIsSet) {
    for (const char* f : {"images/gfDanceTitle.png", "images/logoBumpin.png", "images/titleEnter.png",
                          "images/alphabet.png", "images/iconGrid.png", "images/menuBG.png", "images/menuDesat.png",
                          "images/menuBGBlue.png", "images/MRT_main_menu_assets.png",
                          "images/campaign_menu_UI_assets.png", "images/campaign_menu_UI_characters.png",
                          "images/storymenu/week0.png", "images/storymenu/week1.png", "images/WimsnPetra.png",
                          "images/Harborwick.png", "sounds/confirmMenu.ogg", "sounds/scrollMenu.ogg",
                          "sounds/cancelMenu.ogg", "music/freakyMenu.ogg", "data/introText.txt",
                          "data/freeplaySonglist.txt", "data/characterList.txt"})
        EXPECT_TRUE(GeneratedTree::exists(std::string("assets/") + f)) << f;
}

TEST(Manifest, EverySoundAndTrackExists) {
    for (const char* s : {"missnote1", "missnote2", "missnote3", "intro3", "intro2", "intro1", "introGo",
                          "intro3-pixel", "intro2-pixel", "intro1-pixel", "introGo-pixel", "train_passes",
                          "Lights_Shut_off", "mrt_loss_sfx", "mrt_loss_sfx-pixel", "GF_1", "GF_2", "GF_3", "GF_4",
                          "ANGRY_TEXT_BOX", "clickText", "pixelText"})
        EXPECT_TRUE(GeneratedTree::exists(std::string("assets/shared/sounds/") + s + ".ogg")) << s;
    for (const char* m : {"breakfast", "gameOver", "gameOver-pixel", "gameOverEnd", "gameOverEnd-pixel", "Lunchbox",
                          "LunchboxScary"})
        EXPECT_TRUE(GeneratedTree::exists(std::string("assets/shared/music/") + m + ".ogg")) << m;
}

TEST(TextData, LinesFollowTheirFormats) {
    const std::string list = GeneratedTree::readText("assets/data/freeplaySonglist.txt");
    // A substring search, so the order of the lines is free.
    for (const char* line : {"Cobblewick:ulvo:0", "Hollowmere:tavishe:0", "Quillbrand:tavishe-dark:0",
                             "Emberlock:tavishe-lucifer:0", "Brackenfell:bonus:1"})
        EXPECT_NE(list.find(line), std::string::npos) << line;
    const std::string intro = GeneratedTree::readText("assets/data/introText.txt");
    EXPECT_NE(intro.find("--"), std::string::npos);
    for (const char* f : {"senpai/senpaiDialogue", "roses/rosesDialogue", "thorns/thornsDialogue"}) {
        const std::string text = GeneratedTree::readText(std::string("assets/data/") + f + ".txt");
        // A missing file reads as empty, and the loop below would then pass without checking a
        // line.
        ASSERT_FALSE(text.empty()) << f;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            // Blank lines fail here, before line[0] is read.
            ASSERT_GE(line.size(), 3u);
            EXPECT_EQ(line[0], ':') << line;
            // The search starts at 1 so that the opening colon is not taken for the second one, as
            // in ":a:text".
            EXPECT_NE(line.find(':', 1), std::string::npos) << line;
        }
    }
}
