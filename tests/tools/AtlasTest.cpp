/*
 * Holds the generated pictures against the content tables that name them and reports frames or
 * images that are missing. prefixCases and indexCases turn the tables, plus names written out by
 * hand, into lists of needs; loadAtlas reads a sheet with the engine's own parser, and the
 * engine's animation controller then tells whether the frames are found. Loaded atlases stay in
 * one cache that the atlas tests share, so a sheet is read once however many cases name it. The
 * image tests need only picture sizes, cell counts and a plain text list.
 */
#include "GeneratedTree.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "display/BitmapData.h"
#include "display/FlxAnimationController.h"
#include "display/FlxAtlasFrames.h"
#include "display/FlxGraphic.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <numeric>
#include <string_view>
#include <vector>

#include "CharacterRoster.h"
#include "NoteSkins.h"
#include "Stages.h"

namespace {

// An atlas of the generated tree as the engine loads it.
struct Atlas {
    // Null when the picture or its XML could not be loaded. names is then empty, and the counting
    // helpers report nothing found.
    std::shared_ptr<flixel::FlxAtlasFrames> frames;
    std::vector<std::string> names;
    int sheetW = 0, sheetH = 0;
    std::string imagePath;
    // Starts true and is cleared by the first bad rectangle, so an atlas without frames also
    // counts as inside. Whether there are frames at all is a separate check on names.
    bool rectsInside = true;
};

// The key is a path in the tree without its ending; .xml and .png are added here. A failed step
// returns what was gathered so far with frames still null, so the calling test can report the
// atlas by name.
Atlas loadAtlas(const std::string& key) {
    Atlas a;
    const std::string text = GeneratedTree::readText(key + ".xml");
    pugi::xml_document doc;
    // This parse is only for imagePath; the engine's parser reads the same text again below for
    // the frames.
    if (doc.load_string(text.c_str())) a.imagePath = doc.child("TextureAtlas").attribute("imagePath").as_string();
    auto bitmap = flixel::BitmapData::fromFile((GeneratedTree::root() / (key + ".png")).string());
    if (!bitmap) return a;
    a.sheetW = bitmap->width();
    a.sheetH = bitmap->height();
    std::string error;
    a.frames = flixel::FlxAtlasFrames::parseSparrow(flixel::FlxGraphic::fromBitmapData(bitmap, key), text, error, key);
    if (!a.frames) return a;
    for (const flixel::FlxFrame& f : a.frames->frames) {
        a.names.push_back(f.name);
        // A rectangle may touch the sheet's edge but not cross it: x 90 with width 10 is inside a
        // sheet 100 wide, width 11 is not. An empty rectangle is bad wherever it lies.
        if (f.frame.x < 0 || f.frame.y < 0 || f.frame.width <= 0 || f.frame.height <= 0 ||
            f.frame.x + f.frame.width > a.sheetW || f.frame.y + f.frame.height > a.sheetH)
            a.rectsInside = false;
    }
    return a;
}

// Frames the engine's addByPrefix collects.
int prefixCount(const Atlas& a, const std::string& prefix) {
    // A missing atlas counts as no frames, which is below any minimum of 1 or more, so the check
    // fails without reading a null pointer.
    if (!a.frames) return 0;
    flixel::FlxAnimationController anim;
    anim.setFrames(a.frames);
    return static_cast<int>(anim.findByPrefix(prefix).size());
}

// Whether the engine's addByIndices finds the frame for an index.
bool hasIndex(const Atlas& a, const std::string& prefix, int index) {
    if (!a.frames) return false;
    flixel::FlxAnimationController anim;
    anim.setFrames(a.frames);
    return anim.findByIndices(prefix, {index}, "").size() == 1;
}

// Both ends are included: range(0, 29) gives 30 numbers. to must not be below from - 1, as the
// size would turn negative.
std::vector<int> range(int from, int to) {
    std::vector<int> v(to - from + 1);
    std::iota(v.begin(), v.end(), from);
    return v;
}

struct PrefixCase {
    std::string atlas;
    std::string prefix;
    // The least that will do; extra frames pass. A stage animation without a prefix asks for last
    // + 1, since frames count from 0: a last of 7 needs 8 frames.
    int minFrames;
};

struct IndexCase {
    std::string atlas;
    std::string prefix;
    std::vector<int> indices;
};

const std::string S = "assets/shared/images/";
const std::string P = "assets/images/";

std::vector<PrefixCase> prefixCases() {
    std::vector<PrefixCase> c;
    // Every frame list of the atlas note skins (the default one also in the preload library).
    for (const content::NoteSkin& skin : content::noteSkins()) {
        // Grid skins cut their frames by cell number and have no frame names to look up; the test
        // of pictures and grids covers them.
        if (skin.grid) continue;
        std::vector<std::string> atlases{S + std::string(skin.image)};
        // The default skin is known by its address, not by its contents, so defaultNoteSkin has to
        // return a reference into the very list walked here.
        if (&skin == &content::defaultNoteSkin()) atlases.push_back(P + std::string(skin.image));
        for (const std::string& notes : atlases) {
            for (const content::LaneSkin& lane : skin.lanes)
                for (const content::SkinFrames* f : {&lane.scroll, &lane.holdEnd, &lane.hold, &lane.arrowStatic,
                                                     &lane.arrowPressed, &lane.arrowConfirm})
                    c.push_back({notes, std::string(f->prefix), 1});
            for (const content::ColourAnimation& colour : skin.colours)
                c.push_back({notes, std::string(colour.frames.prefix), 1});
        }
    }
    // Every prefix animation of the roster.
    for (const content::RosterEntry& entry : content::characterRoster())
        for (const content::RosterAnimation& a : entry.animations)
            if (a.indices.empty()) c.push_back({S + std::string(entry.atlas), std::string(a.prefix), 1});
    for (const std::string& bf : {S + "BOYFRIEND", S + "bfshadow"}) {
        c.push_back({bf, "BF idle dance", 11});
        c.push_back({bf, "BF dies", 13});
    }
    // Every animation of the stages' Sparrow atlases; a numbered one needs its last frame.
    for (const content::Stage& stage : content::stages())
        for (const content::StageLayer& layer : stage.layers)
            if (layer.kind == content::LayerKind::SparrowAtlas)
                for (const content::LayerAnimation& a : layer.animations)
                    c.push_back({S + std::string(layer.key), std::string(a.prefix), a.prefix.empty() ? a.last + 1 : 1});
    c.push_back({S + "speech_bubble_talking", "Speech Bubble Normal Open", 1});
    c.push_back({S + "portaits", "QuorlSmile", 1});
    c.push_back({S + "portaits", "bfPortEnter", 1});
    c.push_back({S + "weeb/pixelUI/dialogueBox-pixel", "Text Box Appear", 5});
    c.push_back({S + "weeb/pixelUI/dialogueBox-senpaiMad", "SENPAI ANGRY IMPACT SPEECH", 5});
    c.push_back({S + "weeb/pixelUI/dialogueBox-evil", "Spirit Textbox spawn", 12});
    c.push_back({S + "weeb/senpaiPortrait", "Senpai Portrait Enter", 1});
    c.push_back({S + "weeb/bfPortrait", "Boyfriend portrait enter", 1});
    c.push_back({S + "pauseAlt/bfLol", "funnyThing", 1});
    for (const char* p : {"bluereplay", "yellowreplay", "bluecancel", "cancelyellow"})
        c.push_back({S + "pauseAlt/pauseUI", p, 1});
    // Each letter needs three sets of frames: for A the prefixes are "A bold", "A capital" and "a
    // lowercase".
    for (char ch = 'A'; ch <= 'Z'; ++ch) {
        c.push_back({P + "alphabet", std::string(1, ch) + " bold", 1});
        c.push_back({P + "alphabet", std::string(1, ch) + " capital", 1});
        // Moves the letter to the same place in the lower-case alphabet: 'C' - 'A' + 'a' is 'c'.
        // The sum is an int, and without the cast back to char the braces of a string could not be
        // avoided as easily as with this constructor.
        c.push_back({P + "alphabet", std::string(1, static_cast<char>(ch - 'A' + 'a')) + " lowercase", 1});
    }
    for (char ch = '0'; ch <= '9'; ++ch) c.push_back({P + "alphabet", std::string(1, ch), 1});
    for (const char* p : {"period", "apostraphie", "question mark", "exclamation point"})
        c.push_back({P + "alphabet", p, 1});
    c.push_back({P + "logoBumpin", "logo bumpin", 1});
    c.push_back({P + "titleEnter", "Press Enter to Begin", 1});
    c.push_back({P + "titleEnter", "ENTER PRESSED", 1});
    for (const char* item : {"story mode", "freeplay", "donate", "options"}) {
        c.push_back({P + "MRT_main_menu_assets", std::string(item) + " basic", 1});
        c.push_back({P + "MRT_main_menu_assets", std::string(item) + " white", 1});
    }
    for (const char* p : {"lock", "arrow left", "arrow push left", "EASY", "NORMAL", "HARD", "ALT", "arrow right",
                          "arrow push right"})
        c.push_back({P + "campaign_menu_UI_assets", p, 1});
    for (const char* p : {"BF idle dance white", "BF HEY!!", "GF Dancing Beat WHITE", "Dad idle dance BLACK LINE",
                          "spooky dance idle BLACK LINES", "Pico Idle Dance", "Mom Idle BLACK LINES",
                          "Parent Christmas Idle Black Lines", "SENPAI idle Black Lines", "Cross and Sickle"})
        c.push_back({P + "campaign_menu_UI_characters", p, 1});
    return c;
}

std::vector<IndexCase> indexCases() {
    // The list runs from 0 to 13 and from 15 to 29, which makes 29 indices. 14 is left out, so a
    // sheet without that frame still passes.
    std::vector<int> girls = range(0, 13);
    for (int i = 15; i <= 29; ++i) girls.push_back(i);
    std::vector<IndexCase> c;
    // Every numbered animation of the roster.
    for (const content::RosterEntry& entry : content::characterRoster())
        for (const content::RosterAnimation& a : entry.animations)
            if (!a.indices.empty())
                c.push_back({S + std::string(entry.atlas), std::string(a.prefix), {a.indices.begin(), a.indices.end()}});
    // A single index here is the last frame of its animation and goes with a minimum in
    // prefixCases: index 4 of "Text Box Appear" is the fifth of at least 5 frames, and index 11 of
    // "Spirit Textbox spawn" the twelfth of at least 12.
    const std::vector<IndexCase> others = {
        {S + "limo/limoDancer", "bg dancer sketch PINK", range(0, 29)},
        {S + "weeb/bgFreaks", "BG girls group", girls},
        {S + "weeb/bgFreaks", "BG fangirls dissuaded", girls},
        {S + "speech_bubble_talking", "speech bubble normal", {4}},
        {S + "weeb/pixelUI/dialogueBox-pixel", "Text Box Appear", {4}},
        {S + "weeb/pixelUI/dialogueBox-senpaiMad", "SENPAI ANGRY IMPACT SPEECH", {4}},
        {S + "weeb/pixelUI/dialogueBox-evil", "Spirit Textbox spawn", {11}},
        {P + "gfDanceTitle", "gfDance", range(0, 30)},
    };
    c.insert(c.end(), others.begin(), others.end());
    return c;
}

// The map is made on first use and lives until the program ends, so atlases loaded by one test
// serve the next.
std::map<std::string, Atlas>& cache() {
    static std::map<std::string, Atlas> atlases;
    return atlases;
}

// The returned reference stays good while further atlases are added, because a std::map does not
// move its elements. OverlappingPrefixesStaySeparate relies on this when it holds three at once; a
// container that moves them would leave the first two dangling.
const Atlas& atlas(const std::string& key) {
    auto it = cache().find(key);
    // A failed load is stored like any other, so a missing file is not tried again for each case
    // that names it.
    if (it == cache().end()) it = cache().emplace(key, loadAtlas(key)).first;
    return it->second;
}

} // namespace

TEST(Atlas, EveryPrefixFindsItsFrames) {
    for (const PrefixCase& c : prefixCases()) {
        const Atlas& a = atlas(c.atlas);
        // Ends the whole test at the first atlas without frames, since every further prefix of it
        // would fail as well. A prefix with too few frames lets the loop go on.
        ASSERT_FALSE(a.names.empty()) << c.atlas << ".xml missing or empty";
        EXPECT_GE(prefixCount(a, c.prefix), c.minFrames) << c.atlas << " prefix \"" << c.prefix << "\"";
    }
}

TEST(Atlas, EveryIndexListFindsEachIndex) {
    for (const IndexCase& c : indexCases()) {
        const Atlas& a = atlas(c.atlas);
        // Indices are asked for one at a time, so a failure names the one that is missing instead
        // of the whole list.
        for (int i : c.indices) { EXPECT_TRUE(hasIndex(a, c.prefix, i)) << c.atlas << " \"" << c.prefix << "\" index " << i; }
    }
}

TEST(Atlas, SheetsAreWellFormed) {
    // An atlas comes up again for each prefix it has. The repeats cost little, as the cache
    // already holds it.
    for (const PrefixCase& c : prefixCases()) {
        const Atlas& a = atlas(c.atlas);
        EXPECT_TRUE(a.rectsInside) << c.atlas;
        EXPECT_LE(a.sheetW, 4096) << c.atlas;
        EXPECT_LE(a.sheetH, 4096) << c.atlas;
        // The XML names its picture without a folder, so the path is cut after its last slash:
        // "assets/images/alphabet" becomes "alphabet.png".
        const std::string file = c.atlas.substr(c.atlas.rfind('/') + 1) + ".png";
        EXPECT_EQ(a.imagePath, file) << c.atlas;
    }
}

TEST(Atlas, OverlappingPrefixesStaySeparate) {
    // A sing animation must not pick up the miss frames, nor the idle the lightning frames.
    const Atlas& bf = atlas(S + "BOYFRIEND");
    // rfind with position 0 looks only at the start of the name. The 0 ending the prefix is the
    // first digit of the frame number, which keeps a name such as "BF NOTE UP MISS0000" from
    // matching.
    for (const std::string& name : bf.names)
        if (name.rfind("BF NOTE UP0", 0) == 0) { EXPECT_EQ(name.find("MISS"), std::string::npos) << name; }
    const Atlas& spooky = atlas(S + "halloween_bg");
    EXPECT_EQ(prefixCount(spooky, "halloweem bg0"), 1);
    // Indices of the dance must not land on the hair frames.
    const Atlas& gf = atlas(S + "GF_assets");
    int danceFrames = 0;
    // "GF Dancing Beat" has 15 characters, so name[15] is the one right after it. A name that ends
    // there gives the closing zero, which is not a digit. The cast is needed because isdigit does
    // not accept negative values.
    for (const std::string& name : gf.names)
        if (name.rfind("GF Dancing Beat", 0) == 0 && std::isdigit(static_cast<unsigned char>(name[15]))) ++danceFrames;
    // Thirty-one frames are what indices 0 to 30 take.
    EXPECT_GE(danceFrames, 31);
}

TEST(Atlas, CharacterPicturesSitInsideTheirFrames) {
    // A picture touching its frame's edge was cut off there (a death pose sinking through the
    // floor, a sickle swung past the side).
    for (const std::string& key : {S + "BOYFRIEND", S + "bfshadow", S + "GF_assets", S + "vigilroom/ulvo_sheet",
                                   S + "vigilroom/tavishe_sheet", S + "vigilroom/tavishe_dark",
                                   S + "vigilroom/smokinhotbabe", S + "vigilroom/QuorlBonus",
                                   P + "campaign_menu_UI_characters"}) {
        const Atlas& a = atlas(key);
        // Stops before the loop, which would otherwise go through a null pointer.
        ASSERT_TRUE(a.frames) << key;
        for (const flixel::FlxFrame& f : a.frames->frames) {
            // The offset is where the picture starts inside its full frame, so these four checks
            // ask for at least some blank room on each side. In a frame 100 wide, a picture 98
            // wide at offset 1 ends at 99 and passes; one 99 wide ends at 100, touches the edge
            // and fails.
            EXPECT_TRUE(f.offset.x > 0 && f.offset.y > 0 && f.offset.x + f.shownWidth() < f.sourceSize.x &&
                        f.offset.y + f.shownHeight() < f.sourceSize.y)
                << key << " " << f.name;
        }
    }
}

TEST(Atlas, AlphabetStartsWithABlankFrame) {
    const Atlas& a = atlas(P + "alphabet");
    ASSERT_FALSE(a.names.empty());
    // The first name in the file must begin with none of the alphabet's prefixes, so no letter's
    // animation picks up the blank frame. rfind gives 0 only for a match at the very start, and
    // any other result passes.
    const std::string& first = a.names.front();
    for (const PrefixCase& c : prefixCases())
        if (c.atlas == P + "alphabet") { EXPECT_NE(first.rfind(c.prefix, 0), 0u) << first << " matches " << c.prefix; }
}

TEST(Images, PlainPicturesAndGridsExist) {
    std::vector<std::string> shared{"healthBar", "stuff/healthBar", "iconGrid", "weeb/pixelUI/hand_textbox",
                                    "pauseAlt/pauseBG"};
    // The stages' pictures.
    for (const content::Stage& stage : content::stages()) {
        for (const content::StageLayer& layer : stage.layers) {
            if (layer.kind != content::LayerKind::Image) continue;
            // A numbered layer stands for several files: with a count of 3, its key is needed with
            // 0, 1 and 2 added. Without numbers the key is used as it is.
            for (int i = 0; i < layer.count; ++i)
                shared.push_back(std::string(layer.key) + (layer.numbered ? std::to_string(i) : ""));
        }
    }
    // Each HUD skin's countdown and judgement pictures.
    for (const content::UiSkin& skin : content::uiSkins()) {
        for (std::string_view image : skin.countdown) shared.emplace_back(image);
        std::vector<std::string> judgements{"sick", "good", "bad", "shit", "miss", "combo"};
        // One picture for each digit, num0 to num9; the loop below puts the skin's own prefix and
        // suffix around them, as it does for the judgements.
        for (int i = 0; i <= 9; ++i) judgements.push_back("num" + std::to_string(i));
        for (const std::string& j : judgements)
            shared.push_back(std::string(skin.imagePrefix) + j + std::string(skin.imageSuffix));
    }
    // The first value of pngSize is the width, and a picture has to have one above zero to count
    // as present.
    for (const std::string& k : shared) { EXPECT_GT(GeneratedTree::pngSize(S + k + ".png").first, 0) << k; }
    for (const char* k : {"iconGrid", "WimsnPetra", "Harborwick", "menuBG", "menuDesat", "menuBGBlue", "storymenu/week0",
                          "storymenu/week1"})
        EXPECT_GT(GeneratedTree::pngSize(P + std::string(k) + ".png").first, 0) << k;

    struct Grid {
        std::string key;
        // cells is how many the content needs, not how many the picture has; spare cells pass.
        int cellW, cellH, cells;
    };
    std::vector<Grid> grids{Grid{P + "iconGrid", 150, 150, 38}, Grid{S + "iconGrid", 150, 150, 38}};
    // A grid note skin holds every cell its rows name.
    for (const content::NoteSkin& skin : content::noteSkins()) {
        if (!skin.grid) continue;
        int notes = 0, tails = 0;
        // Raises most to the highest cell number used plus one, since cells count from 0: cells 4,
        // 9 and 2 need a grid of 10. It never lowers the value, so one count can gather over all
        // lanes and colours, and an empty frame list leaves it alone.
        auto reach = [](int& most, const content::SkinFrames& f) {
            for (int k = 0; k < f.cellCount; ++k) most = std::max(most, f.cells[k] + 1);
        };
        for (const content::LaneSkin& lane : skin.lanes) {
            for (const content::SkinFrames* f : {&lane.scroll, &lane.arrowStatic, &lane.arrowPressed, &lane.arrowConfirm})
                reach(notes, *f);
            // Holds and their ends come from the separate tail picture with its own cell size, so
            // they are counted apart from the notes.
            reach(tails, lane.holdEnd);
            reach(tails, lane.hold);
        }
        for (const content::ColourAnimation& colour : skin.colours) reach(notes, colour.frames);
        grids.push_back({S + std::string(skin.image), skin.cellWidth, skin.cellHeight, notes});
        grids.push_back({S + std::string(skin.tailImage), skin.tailCellWidth, skin.tailCellHeight, tails});
    }
    for (const Grid& g : grids) {
        const auto [w, h] = GeneratedTree::pngSize(g.key + ".png");
        // Whole cells across times whole cells down; integer division drops a cell that is cut off
        // at the edge. A picture of 1500 by 600 with cells of 150 holds 10 * 4 = 40, enough for
        // 38.
        EXPECT_GE((w / g.cellW) * (h / g.cellH), g.cells) << g.key;
    }
}

TEST(Images, PackerTreesListNineteenFramesInOrder) {
    const std::string text = GeneratedTree::readText(S + "weeb/weebTrees.txt");
    std::istringstream lines(text);
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        int x, y, w, h;
        char name[64];
        // sscanf returns how many fields it filled, so 5 means the name and all four numbers were
        // there. The 63 leaves room in name for the closing zero.
        ASSERT_EQ(std::sscanf(line.c_str(), "%63s = %d %d %d %d", name, &x, &y, &w, &h), 5) << line;
        // The running count gives the expected name, so a frame that is missing, doubled or out of
        // order fails at its own line.
        EXPECT_EQ(std::string(name), "tree" + std::to_string(n));
        ++n;
    }
    EXPECT_GE(n, 19);
}
