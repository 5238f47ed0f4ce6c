/*
 * Checks the two layers below the text object: the registry that turns a name into a face, and the
 * rasterizer that lays out a text in a style and paints it. layout has to come first, since it
 * sets the lines and sizes that the getters report and renderInto paints, and a new layout on the
 * same rasterizer replaces the last. Sizes are mostly compared with one another instead of with
 * fixed numbers, so the checks do not depend on a face's exact measurements.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/BitmapData.h"
#include "text/FontFace.h"
#include "text/FontRegistry.h"
#include "text/TextRasterizer.h"
#include "util/Log.h"

using namespace flixel;

namespace {

// The style only points at the face, which belongs to the registry. An unknown name gives the
// default face here, not an error.
TextStyle styleFor(const std::string& font, int size = 16) {
    TextStyle s;
    s.face = &FontRegistry::find(font);
    s.size = size;
    return s;
}

// Given no bitmap to reuse, renderInto makes one and returns it, so pictures from two calls can be
// compared side by side.
std::shared_ptr<BitmapData> draw(TextRasterizer& r, const std::string& text, const TextStyle& s) {
    r.layout(text, s);
    return r.renderInto(nullptr);
}

int inkPixels(const BitmapData& b) {
    int n = 0;
    // The alpha byte alone decides, so a black border counts as ink just as white text does.
    for (uint32_t p : b.data()) n += (p >> 24) != 0 ? 1 : 0;
    return n;
}

// Leftmost column holding ink, or -1.
int firstInkColumn(const BitmapData& b) {
    // Columns are the outer loop, so the first hit lies in the leftmost inked column, whatever its
    // row.
    for (int x = 0; x < b.width(); ++x)
        for (int y = 0; y < b.height(); ++y)
            if (b.getPixel32(x, y) >> 24) return x;
    return -1;
}

} // namespace

TEST(FontRegistry, EmbeddedFontsInOrder) {
    std::vector<std::string> expected = {"Pixel Arial 11 Bold", "VCR OSD Mono",
                                         "Nokia Cellphone FC Small", "Monsterrat"};
    EXPECT_EQ(FontRegistry::families(), expected);
}

// Every name the game uses draws glyphs with no font file anywhere on disk.
TEST(FontRegistry, EveryFamilyAndPathRenders) {
    // Besides families and plain paths, the list has a path with a library prefix, one with a
    // leading ./ and a name that stands for another family.
    const char* names[] = {"Pixel Arial 11 Bold",        "VCR OSD Mono",
                           "Nokia Cellphone FC Small",   "Monsterrat",
                           "assets/fonts/pixel.otf",     "assets/fonts/vcr.ttf",
                           "flixel/fonts/nokiafc22.ttf", "flixel/fonts/monsterrat.ttf",
                           "default:assets/fonts/vcr.ttf", "./assets/fonts/vcr.ttf",
                           "Arial"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // find gives the default face for a name it does not know, so the ink check alone would
        // pass for a missing font.
        EXPECT_TRUE(FontRegistry::has(name));
        TextRasterizer r;
        auto bmp = draw(r, "Score: 1234", styleFor(name));
        EXPECT_GT(inkPixels(*bmp), 30);
    }
}

TEST(FontRegistry, NamesSelectTheirFace) {
    // Faces are compared by address: two names for one font must lead to the same object, not to
    // two equal ones.
    EXPECT_EQ(&FontRegistry::find("assets/fonts/vcr.ttf"), &FontRegistry::find("VCR OSD Mono"));
    EXPECT_EQ(&FontRegistry::find("Arial"), &FontRegistry::find("Monsterrat"));
    EXPECT_NE(&FontRegistry::find("VCR OSD Mono"), &FontRegistry::find("Monsterrat"));
    EXPECT_EQ(&FontRegistry::find(""), &FontRegistry::defaultFace());
    EXPECT_EQ(&FontRegistry::find(std::string(FontRegistry::DEFAULT_FONT)), &FontRegistry::defaultFace());
}

TEST(FontRegistry, UnknownFontFallsBackWithOneLogLine) {
    std::vector<std::string> lines;
    auto old = Log::setSink([&](const std::string& l) { lines.push_back(l); });
    FontFace& a = FontRegistry::find("Comic Sans Nowhere");
    FontFace& b = FontRegistry::find("Comic Sans Nowhere");
    FontFace& c = FontRegistry::find("assets/fonts/missing.ttf");
    Log::setSink(old);
    EXPECT_EQ(&a, &FontRegistry::defaultFace());
    EXPECT_EQ(&b, &a);
    EXPECT_EQ(&c, &a);
    // Three lookups but two different names make two lines; the repeated name adds none.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Comic Sans Nowhere"), std::string::npos);
    // Having been looked up, and answered with the default face, does not make a name known.
    EXPECT_FALSE(FontRegistry::has("Comic Sans Nowhere"));
}

TEST(TextRasterizer, AutoWidthGrowsWithText) {
    TextRasterizer r;
    TextStyle s = styleFor("VCR OSD Mono");
    r.layout("", s);
    const int empty = r.width();
    const int emptyHeight = r.height();
    r.layout("12", s);
    const int two = r.width();
    r.layout("1234", s);
    const int four = r.width();
    // An empty text is nothing but the gutter on both sides, yet the next check shows that it
    // keeps the height of a line.
    EXPECT_EQ(empty, 2 * TextRasterizer::GUTTER);
    EXPECT_GT(emptyHeight, 2 * TextRasterizer::GUTTER);
    EXPECT_GT(two, empty);
    // Monospaced: two more digits add the same width again.
    EXPECT_EQ(four - two, two - empty);
    EXPECT_EQ(r.height(), emptyHeight);
}

TEST(TextRasterizer, LinesFromWrapAndNewlines) {
    TextStyle s = styleFor("VCR OSD Mono");
    struct Case {
        const char* text;
        double fieldWidth;
        bool wordWrap;
        int lines;
    };
    // A field width of 0 means no fixed field. The pair \r\n is one break, a newline at the end
    // opens an empty second line, and an empty text still has one line.
    const Case cases[] = {
        {"one line", 0, true, 1},
        {"a\nb\nc", 0, true, 3},
        {"a\r\nb", 0, true, 2},
        {"trailing\n", 0, true, 2},
        {"the quick brown fox jumps over", 80, true, 4},
        {"the quick brown fox jumps over", 80, false, 1},
        {"", 100, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        s.fieldWidth = c.fieldWidth;
        s.wordWrap = c.wordWrap;
        TextRasterizer r;
        r.layout(c.text, s);
        EXPECT_EQ(r.lineCount(), c.lines);
        if (c.fieldWidth > 0) {
            // The field sets the width even when the text does not fit: the unwrapped case needs
            // more than 80 pixels but still reports 80.
            EXPECT_EQ(r.width(), static_cast<int>(c.fieldWidth));
        }
        // Runs only for wrapped text in a fixed field, because an unwrapped line may be longer
        // than its field.
        for (int i = 0; c.wordWrap && c.fieldWidth > 0 && i < r.lineCount(); ++i)
            EXPECT_LE(r.lineWidth(i), c.fieldWidth - 2 * TextRasterizer::GUTTER);
    }
}

TEST(TextRasterizer, LongWordBreaksBetweenLetters) {
    TextStyle s = styleFor("VCR OSD Mono");
    TextRasterizer r;
    r.layout("a", s);
    // The face is monospaced, so the width of one letter holds for all 26.
    const int letter = r.textWidth();
    s.fieldWidth = 60;
    r.layout("abcdefghijklmnopqrstuvwxyz", s);
    // The gutters come off the field first, and the integer division drops a letter that fits only
    // in part.
    const int perLine = (60 - 2 * TextRasterizer::GUTTER) / letter;
    // Divides rounding up: with 5 letters to a line, (26 + 4) / 5 gives 6 lines, the last holding
    // one letter.
    EXPECT_EQ(r.lineCount(), (26 + perLine - 1) / perLine);
}

TEST(TextRasterizer, HeightGrowsPerLine) {
    TextRasterizer r;
    TextStyle s = styleFor("Monsterrat");
    r.layout("a", s);
    const int one = r.height();
    r.layout("a\nb\nc", s);
    // The gutters surround the whole text once, not each line, so they come off both heights
    // before one is compared with three times the other.
    EXPECT_EQ(r.height() - 2 * TextRasterizer::GUTTER, 3 * (one - 2 * TextRasterizer::GUTTER));
}

TEST(TextRasterizer, AlignmentShiftsGlyphs) {
    TextStyle s = styleFor("Monsterrat");
    s.fieldWidth = 300;
    int ink[4];
    const FlxTextAlign aligns[] = {FlxTextAlign::LEFT, FlxTextAlign::CENTER, FlxTextAlign::RIGHT,
                                   FlxTextAlign::JUSTIFY};
    for (int i = 0; i < 4; ++i) {
        s.alignment = aligns[i];
        TextRasterizer r;
        auto bmp = draw(r, "HI", s);
        ink[i] = firstInkColumn(*bmp);
    }
    EXPECT_LT(ink[0], ink[1]);
    EXPECT_LT(ink[1], ink[2]);
    // A single line is the paragraph's last line: justify leaves it at the left.
    EXPECT_EQ(ink[3], ink[0]);

    s.alignment = FlxTextAlign::CENTER;
    TextRasterizer r;
    r.layout("HI", s);
    EXPECT_NEAR(r.lineX(0) * 2 + r.lineWidth(0), 300, 2);
    s.alignment = FlxTextAlign::RIGHT;
    r.layout("HI", s);
    EXPECT_NEAR(r.lineX(0) + r.lineWidth(0), 300 - TextRasterizer::GUTTER, 1);
}

TEST(TextRasterizer, JustifyFillsWrappedLines) {
    TextStyle s = styleFor("Monsterrat");
    s.fieldWidth = 120;
    s.alignment = FlxTextAlign::JUSTIFY;
    TextRasterizer r;
    auto bmp = draw(r, "aa bb cc dd ee ff gg hh ii", s);
    ASSERT_GT(r.lineCount(), 1);
    // The first line's last glyph reaches near the right gutter.
    int right = -1;
    // The bottom of the first line: the top gutter plus an equal share of the text's height.
    // Looking lower would let a later line's ink stand in for the first.
    const int lineBottom = TextRasterizer::GUTTER + (r.textHeight() / r.lineCount());
    // Columns are read from the right, and the loop ends once one has ink, so right is the last
    // inked column of that line.
    for (int x = bmp->width() - 1; x >= 0 && right < 0; --x)
        for (int y = 0; y < lineBottom; ++y)
            if (bmp->getPixel32(x, y) >> 24) right = x;
    // Ink may stop a little before the end of its glyph's own width, hence the 4 pixels of slack.
    EXPECT_GE(right, 120 - TextRasterizer::GUTTER - 4);
}

TEST(TextRasterizer, OutlineAddsPixelsAroundGlyphs) {
    TextStyle s = styleFor("VCR OSD Mono");
    s.color = 0xFFFFFFFF;
    TextRasterizer plain;
    auto a = draw(plain, "Hi", s);
    s.borderStyle = FlxTextBorderStyle::OUTLINE;
    s.borderColor = 0xFF000000;
    s.borderSize = 1;
    TextRasterizer outlined;
    auto b = draw(outlined, "Hi", s);
    // A border of 1 adds a pixel on each side, so two in each direction.
    EXPECT_EQ(b->width(), a->width() + 2);
    EXPECT_EQ(b->height(), a->height() + 2);
    EXPECT_GT(inkPixels(*b), inkPixels(*a));
    // Every ink pixel of the plain text, moved by the border's room, is ringed by ink.
    for (int y = 0; y < a->height(); ++y)
        for (int x = 0; x < a->width(); ++x) {
            // Partly covered edge pixels are passed over; the ring is required only around full
            // ones.
            if ((a->getPixel32(x, y) >> 24) < 255) continue;
            // A plain pixel at (x, y) lies at (x + 1, y + 1) in the outlined picture. With dx and
            // dy from -1 to 1 the reads run from 0 to the plain size plus 1, which still fits
            // since the outlined picture is 2 larger.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    EXPECT_GT(b->getPixel32(x + 1 + dx, y + 1 + dy) >> 24, 0u);
        }
    // The text keeps its colour inside; the ring is the border colour.
    int white = 0, black = 0;
    for (uint32_t p : b->data()) {
        white += p == 0xFFFFFFFF ? 1 : 0;
        black += p == 0xFF000000 ? 1 : 0;
    }
    EXPECT_GT(white, 0);
    EXPECT_GT(black, 0);
}

TEST(TextRasterizer, BorderStylesTable) {
    TextStyle s = styleFor("VCR OSD Mono");
    TextRasterizer r;
    const int none = inkPixels(*draw(r, "Hello", s));
    s.borderColor = 0xFF000000;
    s.borderSize = 2;
    s.borderStyle = FlxTextBorderStyle::SHADOW;
    const int shadow = inkPixels(*draw(r, "Hello", s));
    s.borderStyle = FlxTextBorderStyle::OUTLINE_FAST;
    const int fast = inkPixels(*draw(r, "Hello", s));
    s.borderStyle = FlxTextBorderStyle::OUTLINE;
    const int outline = inkPixels(*draw(r, "Hello", s));
    // The counts must rise from no border to shadow to fast outline; the full outline may tie with
    // the fast one but not fall below it.
    EXPECT_GT(shadow, none);
    EXPECT_GT(fast, shadow);
    EXPECT_GE(outline, fast);
    // A transparent border colour draws no border.
    s.borderColor = 0x00000000;
    // The style is still OUTLINE with size 2 here, so it is the zero alpha alone that removes the
    // border.
    EXPECT_EQ(inkPixels(*draw(r, "Hello", s)), none);
}

TEST(TextRasterizer, Utf8AndBrokenBytes) {
    TextStyle s = styleFor("Monsterrat");
    TextRasterizer r;
    r.layout("e", s);
    const int one = r.textWidth();
    r.layout("\xC3\xA9", s);  // é: one character, about one letter wide
    EXPECT_NEAR(r.textWidth(), one, 2);
    r.layout("\xEF\xBF\xBD", s);  // U+FFFD itself
    const int replacement = r.textWidth();
    // Each broken sequence draws one replacement: a bad lead, a cut sequence, an overlong form.
    const char* broken[] = {"\xFF", "\xF8\x88\x80\x80", "\xC3", "\xE2\x82", "\xC0\xAF"};
    for (const char* b : broken) {
        r.layout(b, s);
        EXPECT_EQ(r.lineCount(), 1);
        // A broken sequence must still take up room; dropping its bytes without a replacement
        // would give too small a width.
        EXPECT_GE(r.textWidth(), replacement) << b;
    }
}

TEST(TextRasterizer, KerningTightensPairs) {
    TextStyle s = styleFor("Monsterrat", 32);
    // Without kerning the pair would be as wide as its two letters, so the test stops here instead
    // of blaming the layout.
    ASSERT_TRUE(s.face->hasKerning());
    TextRasterizer r;
    r.layout("A", s);
    const int a = r.textWidth();
    r.layout("V", s);
    const int v = r.textWidth();
    r.layout("AV", s);
    EXPECT_LT(r.textWidth(), a + v);
}
