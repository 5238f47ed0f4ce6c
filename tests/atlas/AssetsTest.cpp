/*
 * Checks how JSON manifests become asset libraries and how asset ids then resolve to paths, text,
 * bytes and bitmaps. The fixture resets the static registry and names four manifest files, but
 * each test loads the libraries it needs. The AssetLibrary tests parse manifest strings directly,
 * without those files, and the last of them registers its parsed library to see the paths come out
 * of Assets. Because the registry is shared by the whole process, it is reset on both sides of a
 * test that changes it.
 */
#include <gtest/gtest.h>

#include "AtlasTestSupport.h"

using namespace flixel;
using namespace atlastest;

namespace {

// The trailing slash matters, since names are appended to it directly.
const std::string ROOT = FIXTURES + "root/";

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAssets(ROOT);
        // This just ties a name to a manifest file. Nothing is read until loadLibrary(), so a
        // broken manifest shows up there and not here.
        for (const char* name : {"default", "week1", "shared", "week2"})
            Assets::setLibraryPath(name, ROOT + "manifest/" + name + ".json");
    }
    // Goes back to the plain fixture root, so that ids in a later test do not resolve under this
    // one.
    void TearDown() override { resetAssets(); }
};

TEST_F(AssetsTest, MissingAndBrokenManifestsLeaveEmptyLibrariesWithOneLogLine) {
    // Has to be in place before the loads, because the count below covers their messages: one each
    // for default, shared, week2 and the unknown name, and none for week1.
    LogCapture log;
    EXPECT_TRUE(Assets::loadLibrary("default"));
    EXPECT_TRUE(Assets::loadLibrary("week1"));
    EXPECT_FALSE(Assets::loadLibrary("shared"));
    EXPECT_FALSE(Assets::loadLibrary("week2"));
    EXPECT_FALSE(Assets::loadLibrary("unregistered"));
    ASSERT_EQ(log.lines.size(), 4u);
    // The default manifest loads, with one line for its two malformed entries.
    EXPECT_EQ(log.countContaining("manifest/default.json: 2 entries skipped"), 1u);
    EXPECT_EQ(log.countContaining("manifest/shared.json"), 1u);
    EXPECT_EQ(log.countContaining("manifest/week2.json"), 1u);
    EXPECT_EQ(log.countContaining("unregistered"), 1u);

    // A manifest that fails to load still leaves a library behind, with no assets in it, while a
    // name that was never given a path leaves none.
    EXPECT_TRUE(Assets::hasLibrary("shared"));
    EXPECT_EQ(Assets::libraryAssetCount("shared"), 0u);
    EXPECT_FALSE(Assets::hasLibrary("unregistered"));
    // Entries without an id or that are not objects are skipped.
    EXPECT_EQ(Assets::libraryAssetCount("default"), 7u);
    EXPECT_EQ(Assets::libraryAssetCount("week1"), 2u);
    // The failed libraries are listed too, and the names come in the order in which they were set
    // up and loaded.
    EXPECT_EQ(Assets::libraryNames(), (std::vector<std::string>{"default", "week1", "shared", "week2"}));
}

TEST_F(AssetsTest, ExistsGetPathAndGetTextTable) {
    for (const char* name : {"default", "week1", "shared"}) Assets::loadLibrary(name);
    struct Row {
        std::string id;
        // No value means that the caller accepts any type.
        std::optional<AssetType> type;
        bool exists;
        // What getPath() must return, which does not depend on the type or on whether the asset
        // exists.
        std::string path;
    };
    // A colon splits off a library name even for week6, which has no library, yet the colon in
    // odd:name.txt stays part of the path. An alias shows that a listed path wins over the id:
    // alias.txt leads to songs.txt. BINARY is accepted for an image, but TEXT is not.
    const Row rows[] = {
        {"assets/images/logo.png", AssetType::IMAGE, true, ROOT + "assets/images/logo.png"},
        {"assets/images/logo.png", AssetType::TEXT, false, ROOT + "assets/images/logo.png"},
        {"assets/images/logo.png", std::nullopt, true, ROOT + "assets/images/logo.png"},
        {"assets/images/logo.png", AssetType::BINARY, true, ROOT + "assets/images/logo.png"},
        {"assets/data/alias.txt", AssetType::TEXT, true, ROOT + "assets/data/songs.txt"},
        // Sounds and music answer for each other; a missing type is guessed from the extension.
        {"assets/music/menu.ogg", AssetType::SOUND, true, ROOT + "assets/music/menu.ogg"},
        {"assets/sounds/beep.ogg", AssetType::MUSIC, true, ROOT + "assets/sounds/beep.ogg"},
        {"assets/images/guess.png", AssetType::IMAGE, true, ROOT + "assets/images/guess.png"},
        {"assets/videos/intro.mp4", AssetType::BINARY, true, ROOT + "assets/videos/intro.mp4"},
        // Ids with or without the library prefix in the manifest both answer to the prefixed id.
        {"week1:assets/week1/images/train.png", AssetType::IMAGE, true, ROOT + "assets/week1/images/train.png"},
        {"week1:assets/week1/data/lines.txt", AssetType::TEXT, true, ROOT + "assets/week1/data/lines.txt"},
        {"assets/week1/images/train.png", AssetType::IMAGE, false, ROOT + "assets/week1/images/train.png"},
        {"week1:assets/images/logo.png", AssetType::IMAGE, false, ROOT + "assets/images/logo.png"},
        // Not listed anywhere: resolved against the root all the same.
        {"assets/data/mysong/modchart.lua", AssetType::TEXT, false, ROOT + "assets/data/mysong/modchart.lua"},
        {"shared:assets/shared/sounds/intro3.ogg", AssetType::SOUND, false, ROOT + "assets/shared/sounds/intro3.ogg"},
        {"week6:assets/week6/images/x.png", AssetType::IMAGE, false, ROOT + "assets/week6/images/x.png"},
        {"assets/data/odd:name.txt", AssetType::TEXT, false, ROOT + "assets/data/odd:name.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(Assets::exists(row.id, row.type), row.exists);
        EXPECT_EQ(Assets::getPath(row.id), row.path);
    }
    // An empty id has no path at all, instead of giving the root folder.
    EXPECT_EQ(Assets::getPath(""), std::nullopt);

    // The text comes back byte for byte, with its CR LF line ends kept.
    EXPECT_EQ(Assets::getText("assets/data/alias.txt"), "bopeebo\r\nfresh\r\n");
    EXPECT_EQ(Assets::getText("week1:assets/week1/data/lines.txt"), "week one\n");
    // exists() says no to this id, but the file can still be read, because unlisted ids resolve
    // against the root.
    EXPECT_EQ(Assets::getText("assets/data/mysong/modchart.lua"), "-- not listed in any manifest\n");
    LogCapture log;
    EXPECT_EQ(Assets::getText("assets/data/none.txt"), std::nullopt);
    // A folder is not a text.
    EXPECT_EQ(Assets::getText("assets/data"), std::nullopt);
    EXPECT_EQ(log.countContaining("assets/data/none.txt"), 1u);
    EXPECT_EQ(Assets::getText("assets/data/none.txt", false), std::nullopt);
    // One line is for the missing file and one for the folder; the call with false as its second
    // argument adds none.
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(AssetsTest, ImagesDecodeOnceAndMissingOnesAreNamed) {
    Assets::loadLibrary("default");
    auto logo = Assets::getBitmapData("assets/images/logo.png");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->width(), 4);
    EXPECT_EQ(logo->getPixel32(3, 1), 0xFF1E141Eu);
    // The same pointer comes back, so the second call did not decode again. Passing false goes
    // round the cache and yields a separate bitmap.
    EXPECT_EQ(Assets::getBitmapData("assets/images/logo.png"), logo);
    EXPECT_NE(Assets::getBitmapData("assets/images/logo.png", false), logo);

    LogCapture log;
    // A manifest entry is enough for exists(), as the table above shows for this id, but not for a
    // bitmap: the result is null and the log names the id.
    EXPECT_EQ(Assets::getBitmapData("assets/images/guess.png"), nullptr);
    EXPECT_EQ(log.countContaining("assets/images/guess.png"), 1u);
}

TEST_F(AssetsTest, EmbeddedBytesAnswerWithoutTheTree) {
    // Static storage keeps the bytes valid after the test body ends, whether or not the registry
    // copies them.
    static const uint8_t font[] = {'O', 'T', 'T', 'O'};
    Assets::registerEmbedded("assets/fonts/vcr.ttf", AssetType::FONT, font, sizeof font);
    EXPECT_TRUE(Assets::exists("assets/fonts/vcr.ttf", AssetType::FONT));
    // No library is loaded here, so the embedded entry answers alone, and its type still has to
    // match.
    EXPECT_FALSE(Assets::exists("assets/fonts/vcr.ttf", AssetType::IMAGE));
    EXPECT_EQ(Assets::getBytes("assets/fonts/vcr.ttf"), (std::vector<uint8_t>{'O', 'T', 'T', 'O'}));
}

TEST(AssetLibraryTest, ManifestContentTable) {
    struct Row {
        const char* what;
        const char* json;
        bool ok;
        size_t count;
    };
    // A bad field costs at most its own entry, while a bad overall shape rejects the manifest. In
    // the second row the ids 7 and "" are dropped, but "a" survives its numeric path and type,
    // which gives a count of 1.
    const Row rows[] = {
        {"empty list", R"({"name":"x","rootPath":"","assets":[]})", true, 0},
        {"wrong field types", R"({"rootPath":5,"assets":[{"id":7},{"id":"a","path":3,"type":9},{"id":""}]})", true, 1},
        {"truncated", R"({"assets":[{"id":"a")", false, 0},
        {"not an object", R"([1,2,3])", false, 0},
        {"assets not a list", R"({"assets":"y4:xxx"})", false, 0},
        {"no assets", R"({"name":"x"})", false, 0},
        {"empty text", "", false, 0},
        {"binary junk", "\x01\xff\xfe{", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string error;
        auto library = AssetLibrary::fromManifest("x", row.json, error);
        EXPECT_EQ(library != nullptr, row.ok);
        // Error text and a library exclude each other: a success must leave the string empty and a
        // failure must fill it.
        EXPECT_EQ(error.empty(), row.ok);
        if (library) {
            EXPECT_EQ(library->size(), row.count);
        }
    }
}

TEST(AssetLibraryTest, FieldsOfTheWrongKindAreCountedForTheManifest) {
    struct Row {
        const char* what;
        const char* json;
        const char* oddities;
    };
    // Of the seven values in the second row just {"id":"ok"} is usable, hence 6 skipped. Different
    // oddities in one manifest are counted by kind, and the message changes its wording between
    // one and several.
    const Row rows[] = {
        {"sound", R"({"rootPath":"","assets":[{"id":"a.png"},{"id":"b","path":"b.txt","type":"TEXT"}]})", ""},
        {"entries", R"({"assets":[7,"x",null,{"id":3},{"id":""},{"path":"p"},{"id":"ok"}]})",
         "6 entries skipped (not objects with a text \"id\")"},
        {"one entry", R"({"assets":[[]]})", "1 entry skipped (not an object with a text \"id\")"},
        {"paths and types", R"({"assets":[{"id":"a","path":1},{"id":"b","type":"PICTURE"},{"id":"c","type":[]}]})",
         "1 \"path\" not a text (the id is used), "
         "2 \"type\" not one of IMAGE, SOUND, MUSIC, TEXT, BINARY, FONT (guessed from the extension)"},
        {"root", R"({"rootPath":{},"assets":[]})", "\"rootPath\" not a text (ignored)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Starts with stale text, so the first row, which expects an empty string, proves that the
        // output is overwritten and not appended to.
        std::string error, oddities = "left over";
        ASSERT_TRUE(AssetLibrary::fromManifest("x", row.json, error, &oddities)) << error;
        EXPECT_EQ(oddities, row.oddities);
    }
}

TEST(AssetLibraryTest, LibraryRootPathPrefixesListedPaths) {
    // There is no fixture here, so the test clears the shared registry itself.
    Assets::reset();
    Assets::setRootPath("data");
    std::string error;
    auto library = AssetLibrary::fromManifest(
        "week3", R"({"rootPath":"packs/w3/","assets":[{"id":"assets/week3/images/train.png","path":"images/train.png","type":"IMAGE"}]})",
        error);
    ASSERT_TRUE(library);
    Assets::registerLibrary(library);
    // The parts join as data, then packs/w3/, then images/train.png. The root has no trailing
    // slash here, so one is put in.
    EXPECT_EQ(Assets::getPath("week3:assets/week3/images/train.png"), "data/packs/w3/images/train.png");
    // An id that is not listed skips the library's rootPath and goes straight under the main root.
    EXPECT_EQ(Assets::getPath("week3:assets/week3/other.png"), "data/assets/week3/other.png");
    Assets::reset();
}

} // namespace
