/*
 * Checks the engine's text object from outside: a test sets the text, font, size, border or
 * alignment, then reads the measured sizes, or calls drawFrame and looks at the pixels. Sizes
 * follow a change at once, while the pixel checks draw first. The log sink and the asset root are
 * shared by the whole program, so a test that replaces one puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assets/Assets.h"
#include "display/BitmapData.h"
#include "text/FlxText.h"
#include "text/FlxUIText.h"
#include "util/Log.h"

using namespace flixel;

namespace {

// Any alpha above zero counts, so soft glyph edges and border pixels are ink too.
int inkPixels(const FlxText& t) {
    int n = 0;
    for (uint32_t p : t.pixels()->data()) n += (p >> 24) != 0 ? 1 : 0;
    return n;
}

} // namespace

// The asset root points at an empty folder: every face must come from the executable.
TEST(FlxText, RendersEveryFontWithNoFontsFolder) {
    const auto empty = std::filesystem::temp_directory_path() / "flixel_text_no_assets";
    std::filesystem::create_directories(empty);
    Assets::setRootPath(empty.string() + "/");
    // Guards the premise: with a fonts folder here, a face read from disk could pass unnoticed.
    ASSERT_FALSE(std::filesystem::exists(empty / "assets" / "fonts"));
    std::vector<std::string> logged;
    // A name that falls back to the default face is logged, so an empty log at the end shows that
    // all these names were known.
    auto old = Log::setSink([&](const std::string& l) { logged.push_back(l); });
    const char* fonts[] = {"Pixel Arial 11 Bold",        "VCR OSD Mono",         "Nokia Cellphone FC Small",
                           "Monsterrat",                 "assets/fonts/pixel.otf", "assets/fonts/vcr.ttf",
                           "flixel/fonts/nokiafc22.ttf", "flixel/fonts/monsterrat.ttf", "Arial"};
    for (const char* font : fonts) {
        SCOPED_TRACE(font);
        FlxText t(0, 0, 0, "Score: 0", 20);
        t.setFormat(font, 16, FlxColor::WHITE, FlxTextAlign::RIGHT, FlxTextBorderStyle::OUTLINE, FlxColor::BLACK);
        t.drawFrame();
        // font() gives back the name that was asked for, not the family it led to.
        EXPECT_EQ(t.font(), font);
        EXPECT_GT(inkPixels(t), 40);
    }
    // The sink writes to logged by reference, so it has to be replaced before that vector goes
    // away.
    Log::setSink(old);
    Assets::setRootPath("./");
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST(FlxText, DefaultsOfTheConstructor) {
    FlxText t(5, 6, 0, "abc", 20);
    EXPECT_EQ(t.x, 5);
    EXPECT_EQ(t.y, 6);
    EXPECT_EQ(t.text(), "abc");
    EXPECT_EQ(t.size(), 20);
    EXPECT_EQ(t.font(), "Nokia Cellphone FC Small");
    EXPECT_EQ(t.color, FlxColor::WHITE);
    EXPECT_EQ(t.borderStyle(), FlxTextBorderStyle::NONE);
    EXPECT_EQ(t.borderSize(), 1);
    EXPECT_TRUE(t.wordWrap());
    // The field width of 0 given above is what turns automatic sizing on.
    EXPECT_TRUE(t.autoSize());
    EXPECT_EQ(t.scrollFactor.x, 1);
    EXPECT_EQ(t.width, t.frameWidth());
    EXPECT_EQ(t.height, t.frameHeight());
}

TEST(FlxText, WidthUpdatesAtOnceAfterATextChange) {
    FlxText t(0, 0, 0, "", 16);
    t.setFormat("VCR OSD Mono", 16, FlxColor::WHITE);
    const double empty = t.width;
    t.setText("Week 1");
    const double shortWidth = t.width;
    t.setText("Week 1: Bopeebo, Fresh, Dadbattle");
    EXPECT_GT(shortWidth, empty);
    EXPECT_GT(t.width, shortWidth);
    EXPECT_EQ(t.width, t.frameWidth());
    // Centring with the new width, as the track list does.
    t.screenCenter(FlxAxes::X);
    t.setText("x");
    EXPECT_LT(t.width, shortWidth);
}

TEST(FlxText, SetFormatSizeOverridesTheConstructor) {
    FlxText big(0, 0, 0, "REPLAY", 20);
    const double at20 = big.height;
    // This overload takes the alignment as a name, which ends up as the same enum value.
    big.setFormat("assets/fonts/vcr.ttf", 42, FlxColor::WHITE, "right", FlxTextBorderStyle::OUTLINE, FlxColor::BLACK);
    EXPECT_EQ(big.size(), 42);
    EXPECT_GT(big.height, at20);
    EXPECT_EQ(big.alignment(), FlxTextAlign::RIGHT);
}

TEST(FlxText, WrapAndNewlinesGiveMoreLines) {
    FlxText t(0, 0, 200, "one two three four five six seven eight nine ten", 16);
    const double wrappedHeight = t.height;
    EXPECT_GT(t.numLines(), 1);
    // With a field width set, the width is that of the field, however short the wrapped lines are.
    EXPECT_EQ(t.width, 200);
    // Without wrapping, only a newline starts a new line, so the ten words go back to one.
    t.setWordWrap(false);
    EXPECT_EQ(t.numLines(), 1);
    EXPECT_LT(t.height, wrappedHeight);
    t.setText("line\nline\nline");
    EXPECT_EQ(t.numLines(), 3);
}

TEST(FlxText, AlignmentNamesShiftTheLine) {
    FlxText t(0, 0, 300, "Hi", 16);
    const char* names[] = {"left", "center", "right"};
    // Starting at -1 lets the first name pass with a line at 0; after that the start must move
    // right each time.
    int previous = -1;
    for (const char* name : names) {
        t.setAlignment(std::string_view(name));
        EXPECT_GT(t.lineX(0), previous) << name;
        previous = t.lineX(0);
    }
    t.setAlignment(std::string_view("justify"));
    EXPECT_EQ(t.alignment(), FlxTextAlign::JUSTIFY);
    // An unknown name sets left; it does not keep the justify from just before.
    t.setAlignment(std::string_view("sideways"));
    EXPECT_EQ(t.alignment(), FlxTextAlign::LEFT);
}

TEST(FlxText, OutlineAddsRoomAndPixels) {
    FlxText t(0, 0, 0, "Score:0", 16);
    t.setFormat("VCR OSD Mono", 16, FlxColor::WHITE);
    t.drawFrame();
    const double plainWidth = t.width;
    const int plainInk = inkPixels(t);
    t.setBorderStyle(FlxTextBorderStyle::OUTLINE, FlxColor::BLACK, 2);
    t.drawFrame();
    // A border of 2 takes two pixels on the left and two on the right, hence 4.
    EXPECT_EQ(t.width, plainWidth + 4);
    EXPECT_GT(inkPixels(t), plainInk);
    t.setBorderStyle(FlxTextBorderStyle::NONE);
    t.drawFrame();
    EXPECT_EQ(t.width, plainWidth);
    // The same count as before the outline shows that the redraw left none of its pixels behind.
    EXPECT_EQ(inkPixels(t), plainInk);
}

TEST(FlxText, ColourIsTheGlyphColour) {
    FlxText t(0, 0, 0, "M", 32);
    t.color = 0xFF3F2021;
    t.drawFrame();
    bool found = false;
    // The whole ARGB value must match, so this needs a pixel that the glyph covers fully; blended
    // edges hold other values.
    for (uint32_t p : t.pixels()->data()) found = found || p == 0xFF3F2021;
    EXPECT_TRUE(found);
    // Nothing but the colour changes here, so this also shows that a new colour alone causes a
    // redraw.
    t.color = 0xFFFFFFFF;
    t.drawFrame();
    found = false;
    for (uint32_t p : t.pixels()->data()) found = found || p == 0xFFFFFFFF;
    EXPECT_TRUE(found);
}

TEST(FlxText, UnknownFontFallsBack) {
    std::vector<std::string> logged;
    auto old = Log::setSink([&](const std::string& l) { logged.push_back(l); });
    FlxText unknown(0, 0, 0, "abc", 16);
    unknown.setFont("No Such Face");
    // This text keeps the default face, so equal widths mean that the unknown name was laid out
    // with it.
    FlxText fallback(0, 0, 0, "abc", 16);
    FlxText again(0, 0, 0, "abc", 16);
    again.setFont("No Such Face");
    Log::setSink(old);
    EXPECT_EQ(unknown.width, fallback.width);
    EXPECT_EQ(unknown.font(), "No Such Face");
    // Two texts asked for the same missing name and one line came out: the fallback is logged once
    // per name, not once per text.
    EXPECT_EQ(logged.size(), 1u);
}

// A steady frame: same text, nothing drawn again; a same-sized change reuses the bitmap.
TEST(FlxText, RedrawsOnlyWhenSomethingChanged) {
    FlxText t(0, 0, 0, "Score:100", 16);
    t.setFormat("VCR OSD Mono", 16, FlxColor::WHITE, FlxTextAlign::CENTER, FlxTextBorderStyle::OUTLINE, FlxColor::BLACK);
    t.drawFrame();
    auto bitmap = t.pixels();
    // The version rises when the bitmap is drawn into, which makes a redraw visible without
    // comparing pixels.
    const uint64_t version = bitmap->getVersion();
    t.setText("Score:100");
    t.drawFrame();
    EXPECT_EQ(bitmap->getVersion(), version);
    t.setText("Score:200");
    t.drawFrame();
    // The face is monospaced and both scores have nine characters, so the size stays the same and
    // the bitmap can be drawn into again.
    EXPECT_EQ(t.pixels(), bitmap);
    EXPECT_GT(bitmap->getVersion(), version);
}

TEST(FlxText, FieldWidthAndAutoSize) {
    FlxText t(0, 0, 0, "abc", 16);
    const double auto3 = t.width;
    t.setFieldWidth(120);
    EXPECT_FALSE(t.autoSize());
    EXPECT_EQ(t.width, 120);
    t.setAutoSize(true);
    EXPECT_EQ(t.width, auto3);
    t.setAutoSize(false);
    // Turning automatic sizing off keeps the width measured last and makes it the field width.
    EXPECT_EQ(t.fieldWidth(), auto3);
}

TEST(FlxText, UITextIsAText) {
    FlxUIText label(1, 2, 0, "");
    label.setText("Section");
    EXPECT_GT(label.width, 4);
}

// A text that shrank draws into the top left of the bitmap it kept: the same pixels as a new
// text there, the column and row past it repeating its edge, nothing further out.
TEST(FlxText, ShrunkTextDrawsTheSamePixelsInItsKeptBitmap) {
    struct Case {
        const char* before;
        const char* shown;
        FlxTextBorderStyle border;
    };
    const Case cases[] = {
        {"-0123456789.ms", "12ms", FlxTextBorderStyle::OUTLINE},
        {"a much longer line\nand another", "short", FlxTextBorderStyle::NONE},
        {"wide wide wide", "wide", FlxTextBorderStyle::SHADOW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        FlxText fresh(0, 0, 0, c.shown, 16);
        fresh.setBorderStyle(c.border, FlxColor::RED, 2);
        fresh.color = 0xFF20A040;
        fresh.drawFrame();
        FlxText kept(0, 0, 0, c.before, 16);
        kept.setBorderStyle(c.border, FlxColor::RED, 2);
        kept.color = 0xFF20A040;
        kept.drawFrame();
        const auto bitmap = kept.pixels();
        kept.setText(c.shown);
        kept.drawFrame();
        // The comparison below is about leftovers in a reused bitmap, so a new one here would make
        // it pointless.
        ASSERT_EQ(kept.pixels(), bitmap);
        ASSERT_EQ(kept.frameWidth(), fresh.frameWidth());
        ASSERT_EQ(kept.frameHeight(), fresh.frameHeight());
        const BitmapData& a = *fresh.pixels();
        const BitmapData& b = *bitmap;
        // The kept bitmap must be wider than the text, or the loop would never look past the
        // text's right edge.
        ASSERT_GT(b.width(), a.width());
        for (int y = 0; y < b.height(); ++y) {
            for (int x = 0; x < b.width(); ++x) {
                const int sx = std::min(x, a.width() - 1), sy = std::min(y, a.height() - 1);
                // If the text is 40 wide, x = 40 is still beside it and must repeat column 39,
                // while x = 41 must be 0. Rows follow the same rule.
                const bool beside = x <= a.width() && y <= a.height();
                const uint32_t want = beside ? a.getPixel32(sx, sy) : 0u;
                if (b.getPixel32(x, y) != want) {
                    ADD_FAILURE() << "pixel " << x << ", " << y;
                    // Stops at the first wrong pixel, so one mistake does not print thousands of
                    // failures.
                    return;
                }
            }
        }
    }
}
