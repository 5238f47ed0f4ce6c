/*
 * Turns a texture image plus its text description into a collection of named frames and shares the
 * result between callers. Both public loaders go through loadAtlas, which fetches the graphic,
 * looks for a live shared atlas, reads the description and hands it to the parser for that format.
 * A parser returns null with a reason when it finds no usable frame, and loadAtlas turns that into
 * one log line and the placeholder. The shared state is a single cache of weak pointers, so an
 * atlas lives only as long as something outside holds it.
 */
#include "display/FlxAtlasFrames.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include <pugixml.hpp>

#include "app/FlxG.h"
#include "assets/Assets.h"
#include "util/Log.h"

namespace flixel {

namespace {

struct AtlasCache {
    std::unordered_map<std::string, std::weak_ptr<FlxFramesCollection>> atlases;
    std::weak_ptr<FlxFramesCollection> placeholder;
    // Files already named in a log line: a broken atlas used by many sprites is reported once.
    std::unordered_set<std::string> reported;
};

// Built on first use, so code running during static initialisation can call it without depending
// on the order of source files.
AtlasCache& cache() {
    static AtlasCache c;
    return c;
}

// The key is the file, not the message: a second, different problem with the same file stays
// silent until clearCache.
void reportOnce(const std::string& file, const std::string& message) {
    if (cache().reported.insert(file).second) FLX_TRACE(message);
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Locale-independent number; nullopt when the text does not start with one.
std::optional<double> parseNumber(std::string_view s) {
    s = trim(s);
    // std::from_chars accepts neither leading white space nor a plus sign, so both go first. Text
    // after the number is ignored: "12px" gives 12.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars also reads "inf" and "nan"; the finite check keeps them out of frame rectangles.
    if (ec != std::errc() || end == s.data() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A missing attribute and one that is not a number both give the fallback.
double attrNumber(const pugi::xml_node& node, const char* name, double fallback = 0) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) return fallback;
    return parseNumber(a.value()).value_or(fallback);
}

// Cuts a frame to the image; true when anything was cut.
bool clampToImage(FlxRect& r, int gw, int gh) {
    // With no known image size there is nothing to cut against, so the frame passes unchanged.
    if (gw <= 0 || gh <= 0) return false;
    double x0 = std::clamp(r.x, 0.0, double(gw)), y0 = std::clamp(r.y, 0.0, double(gh));
    // Both edges are clamped, then the size is taken again: x 100 and width 50 in an image 120
    // wide give edges 100 and 120, so width 20. A frame wholly outside ends up with size zero.
    double x1 = std::clamp(r.x + r.width, 0.0, double(gw)), y1 = std::clamp(r.y + r.height, 0.0, double(gh));
    FlxRect cut(x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0));
    if (cut == r) return false;
    r = cut;
    return true;
}

void warnFrames(const std::string& sourceName, size_t skipped, size_t cut) {
    const std::string file = sourceName.empty() ? std::string("atlas") : sourceName;
    if (skipped) FLX_TRACE("Atlas " + file + ": skipped " + std::to_string(skipped) + " malformed frame(s)");
    if (cut) FLX_TRACE("Atlas " + file + ": " + std::to_string(cut) + " frame(s) reach outside the image");
}

// The newlines keep the two ids apart, so "a" with "bc" and "ab" with "c" get different keys. The
// kind does the same for one file pair read as two formats.
std::string cacheKey(char kind, const std::string& imageId, const std::string& descId) {
    std::string key;
    key.reserve(imageId.size() + descId.size() + 3);
    key.push_back(kind);
    key.append("\n").append(imageId).append("\n").append(descId);
    return key;
}

using Parser = std::shared_ptr<FlxAtlasFrames> (*)(std::shared_ptr<FlxGraphic>, std::string_view, std::string&,
                                                   const std::string&);

std::shared_ptr<FlxFramesCollection> loadAtlas(char kind, const std::string& imageId, const std::string& descId,
                                               Parser parse) {
    // The graphic is fetched before the cache lookup because a shared atlas counts only if its
    // parent is this very graphic. Once the image has been loaded anew, the old atlas no longer
    // matches and the description is parsed again.
    std::shared_ptr<FlxGraphic> graphic = FlxG::bitmap.add(imageId);
    // The image's own log line already named it.
    if (!graphic || graphic->isPlaceholder) return FlxAtlasFrames::placeholder();

    const std::string key = cacheKey(kind, imageId, descId);
    if (auto cached = cache().atlases[key].lock(); cached && cached->parent == graphic) return cached;

    std::optional<std::string> text = Assets::getText(descId, false);
    if (!text) {
        reportOnce(descId, "Missing atlas description " + descId + " (for " + imageId + ")");
        return FlxAtlasFrames::placeholder();
    }
    std::string error;
    std::shared_ptr<FlxAtlasFrames> atlas = parse(graphic, *text, error, descId);
    // Failures are not stored: the next request reads and parses the description again, while
    // reportOnce keeps the log to one line.
    if (!atlas) {
        reportOnce(descId, "Broken atlas description " + descId + ": " + error);
        return FlxAtlasFrames::placeholder();
    }
    cache().atlases[key] = atlas;
    return atlas;
}

} // namespace

std::shared_ptr<FlxFramesCollection> FlxAtlasFrames::fromSparrow(const std::string& imageId, const std::string& xmlId) {
    return loadAtlas('S', imageId, xmlId, &FlxAtlasFrames::parseSparrow);
}

std::shared_ptr<FlxFramesCollection> FlxAtlasFrames::fromSpriteSheetPacker(const std::string& imageId,
                                                                           const std::string& txtId) {
    return loadAtlas('P', imageId, txtId, &FlxAtlasFrames::parsePacker);
}

std::shared_ptr<FlxAtlasFrames> FlxAtlasFrames::parseSparrow(std::shared_ptr<FlxGraphic> graphic, std::string_view xml,
                                                             std::string& error, const std::string& sourceName) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset);
        return nullptr;
    }
    pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) {
        error = "no <TextureAtlas> element";
        return nullptr;
    }
    // The size must be read before the next line moves the graphic into the atlas and leaves this
    // pointer null.
    const int gw = graphic ? graphic->width() : 0, gh = graphic ? graphic->height() : 0;
    auto atlas = std::make_shared<FlxAtlasFrames>(std::move(graphic));
    size_t skipped = 0, cut = 0;
    for (pugi::xml_node sub : root.children("SubTexture")) {
        FlxFrame frame;
        frame.name = sub.attribute("name").value();
        frame.frame = FlxRect(attrNumber(sub, "x"), attrNumber(sub, "y"), attrNumber(sub, "width"),
                              attrNumber(sub, "height"));
        // Only negative sizes are rejected. A missing width or height reads as 0 and the frame is
        // kept.
        if (frame.frame.width < 0 || frame.frame.height < 0) {
            ++skipped;
            continue;
        }
        frame.rotated = sub.attribute("rotated").as_bool(false);
        if (clampToImage(frame.frame, gw, gh)) ++cut;
        // Trimmed frames: frameX/frameY place the trimmed image inside the untrimmed frame.
        frame.offset = FlxPoint(-attrNumber(sub, "frameX"), -attrNumber(sub, "frameY"));
        if (frame.offset.x == 0) frame.offset.x = 0; // no negative zero in offsets
        if (frame.offset.y == 0) frame.offset.y = 0;
        double fw = attrNumber(sub, "frameWidth"), fh = attrNumber(sub, "frameHeight");
        // Each axis falls back on its own when the full size is missing, zero or negative.
        frame.sourceSize = FlxPoint(fw > 0 ? fw : frame.shownWidth(), fh > 0 ? fh : frame.shownHeight());
        atlas->addFrame(std::move(frame));
    }
    // Some skipped frames are tolerated as long as one was usable; only an atlas with none is an
    // error.
    if (atlas->empty()) {
        error = skipped ? "no usable <SubTexture> frame" : "no <SubTexture> frame";
        return nullptr;
    }
    warnFrames(sourceName, skipped, cut);
    return atlas;
}

std::shared_ptr<FlxAtlasFrames> FlxAtlasFrames::parsePacker(std::shared_ptr<FlxGraphic> graphic, std::string_view text,
                                                            std::string& error, const std::string& sourceName) {
    const int gw = graphic ? graphic->width() : 0, gh = graphic ? graphic->height() : 0;
    auto atlas = std::make_shared<FlxAtlasFrames>(std::move(graphic));
    size_t skipped = 0, cut = 0;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        std::string_view line = trim(text.substr(0, eol));
        // A last line without a newline gives npos: substr above took the whole rest, and emptying
        // the text ends the loop. The trim also drops the "\r" of Windows line ends.
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (line.empty()) continue;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            ++skipped;
            continue;
        }
        std::string_view numbers = line.substr(eq + 1);
        double v[4];
        int count = 0;
        // Reads up to four numbers separated by white space: "walk = 0 0 64 32" fills v with 0, 0,
        // 64, 32. A word that is not a number stops the loop early.
        while (count < 4) {
            numbers = trim(numbers);
            if (numbers.empty()) break;
            size_t space = 0;
            while (space < numbers.size() && !isSpace(numbers[space])) ++space;
            std::optional<double> value = parseNumber(numbers.substr(0, space));
            if (!value) break;
            v[count++] = *value;
            numbers.remove_prefix(space);
        }
        // Exactly four numbers are required: "a = 1 2 3" stops at count 3, and "a = 1 2 3 4 5"
        // leaves "5" over, so both lines are skipped.
        if (count < 4 || !trim(numbers).empty() || v[2] < 0 || v[3] < 0) {
            ++skipped;
            continue;
        }
        FlxFrame frame;
        frame.name = std::string(trim(line.substr(0, eq)));
        frame.frame = FlxRect(v[0], v[1], v[2], v[3]);
        if (clampToImage(frame.frame, gw, gh)) ++cut;
        // This format carries no trim data, so the full size equals the frame after clamping.
        frame.sourceSize = FlxPoint(frame.frame.width, frame.frame.height);
        atlas->addFrame(std::move(frame));
    }
    if (atlas->empty()) {
        error = skipped ? "no line of the form \"name = x y w h\"" : "empty file";
        return nullptr;
    }
    warnFrames(sourceName, skipped, cut);
    return atlas;
}

std::shared_ptr<FlxFramesCollection> FlxAtlasFrames::placeholder() {
    // Reused while any holder keeps it alive, built again after that.
    if (auto existing = cache().placeholder.lock()) return existing;
    std::shared_ptr<FlxGraphic> graphic = FlxG::bitmap.placeholder();
    auto atlas = std::make_shared<FlxAtlasFrames>(graphic);
    FlxFrame frame;
    frame.name = graphic->key;
    frame.frame = FlxRect(0, 0, graphic->width(), graphic->height());
    frame.sourceSize = FlxPoint(graphic->width(), graphic->height());
    atlas->addFrame(std::move(frame));
    cache().placeholder = atlas;
    return atlas;
}

// Atlases still in use stay valid with their holders, but later loads build new ones. The
// placeholder entry is kept.
void FlxAtlasFrames::clearCache() {
    cache().atlases.clear();
    cache().reported.clear();
}

} // namespace flixel
