#include "AlphabetArt.h"

#include "ArtContext.h"
#include "ContactSheet.h"
#include "FontFace.h"
#include "OutputTree.h"
#include "SparrowAtlas.h"
#include "Style.h"
#include "TaskPool.h"
#include "TextArt.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr double BOLD_SIZE = 44;
constexpr int BOLD_HEIGHT = 46;

// Every frame of one glyph shares one size, so the text layout does not jitter.
std::vector<Image> glyphFrames(const FontFace& font, const std::string& text, double size, int height,
                               const TextArt::Look& base, int frames) {
    const int width = static_cast<int>(std::ceil(font.textWidth(text, size) + base.outline * 2 + 10));
    std::vector<Image> out;
    for (int k = 0; k < frames; ++k) {
        TextArt::Look l = base;
        l.rotation = (k - (frames - 1) / 2.0) * 0.035;
        out.push_back(TextArt::word(font, text, width, height, size, l));
    }
    return out;
}

// Bold letters follow each other frame by frame, so a frame's width is the letter's width on
// screen: the frames are cut to the ink of all of them plus a margin on each side.
std::vector<Image> tightFrames(const FontFace& font, const std::string& text, double size, int height,
                               const TextArt::Look& base, int frames, int margin) {
    const int roomy = static_cast<int>(std::ceil((font.textWidth(text, size) + base.outline * 2) / 0.96)) + 12;
    std::vector<Image> wide;
    int x0 = roomy, x1 = 0;
    for (int k = 0; k < frames; ++k) {
        TextArt::Look l = base;
        l.rotation = (k - (frames - 1) / 2.0) * 0.035;
        wide.push_back(TextArt::word(font, text, roomy, height, size, l));
        const IntRect ink = wide.back().opaqueBounds();
        if (ink.empty()) continue;
        x0 = std::min(x0, ink.x);
        x1 = std::max(x1, ink.x + ink.w);
    }
    if (x1 <= x0) return wide;
    x0 = std::max(0, x0 - margin);
    x1 = std::min(roomy, x1 + margin);
    std::vector<Image> out;
    for (const Image& img : wide) out.push_back(img.crop({x0, 0, x1 - x0, height}));
    return out;
}

void build(ArtContext& art) {
    SparrowAtlas atlas("alphabet");
    // First frame: blank, matched by no glyph prefix.
    atlas.addFrame("blank0000", Image(8, 8));

    TextArt::Look bold;
    bold.top = Color::hex(0xFFFFFF);
    bold.bottom = Color::hex(0xFFE9A8);
    bold.outline = 5;
    bold.shadow = Color::hex(0x000000, 0.3f);
    TextArt::Look normal;
    normal.top = Style::INK;
    normal.bottom = Color::hex(0x3A2E5C);
    normal.ink = Color::hex(0xFFFFFF);
    normal.outline = 3;

    for (char c = 'A'; c <= 'Z'; ++c) {
        const std::string s(1, c);
        // 46 px high: a menu row placed 62 px above the screen's bottom line of text clears it,
        // and the longest line a screen shows ("PETRALON AND WIMSETT") stays well inside 1280.
        const auto frames = tightFrames(art.bold, s, BOLD_SIZE, BOLD_HEIGHT, bold, 3, 1);
        atlas.addSequence(s + " bold", frames);
        if (c == 'A' || c == 'Q') art.sheet.add("alphabet", s + " bold", frames.front());
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        const std::string s(1, c);
        const auto frames = glyphFrames(art.bold, s, 56, 80, normal, 2);
        atlas.addSequence(s + " lowercase", frames);
        if (c == 'a' || c == 'g') art.sheet.add("alphabet", s + " lowercase", frames.front());
    }
    for (char c = 'A'; c <= 'Z'; ++c) {
        const std::string s(1, c);
        const auto frames = glyphFrames(art.bold, s, 56, 80, normal, 2);
        atlas.addSequence(s + " capital", frames);
        if (c == 'A') art.sheet.add("alphabet", s + " capital", frames.front());
    }
    for (char c = '0'; c <= '9'; ++c) {
        const std::string s(1, c);
        atlas.addSequence(s, glyphFrames(art.bold, s, 56, 80, normal, 2));
    }
    const std::pair<const char*, const char*> symbols[] = {
        {"period", "."}, {"apostraphie", "'"}, {"question mark", "?"}, {"exclamation point", "!"}};
    for (const auto& [name, glyph] : symbols) {
        const auto frames = glyphFrames(art.bold, glyph, 56, 80, normal, 2);
        atlas.addSequence(name, frames);
        art.sheet.add("alphabet", name, frames.front());
    }
    atlas.write(art.out, "assets", "alphabet");
}

} // namespace

void AlphabetArt::addTasks(ArtContext& art, TaskPool& pool) {
    pool.add("alphabet", [&art]() { build(art); });
}

} // namespace assetgen
