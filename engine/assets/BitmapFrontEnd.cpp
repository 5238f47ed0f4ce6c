/*
 * Keeps one graphic per key so that sprites asking for the same image share it, and readies
 * prefetched images ahead of use. A prefetched key moves from the decode pool to staged, where its
 * texture is uploaded a little per frame, and into cache once add() asks for it; other images go
 * straight from file to cache. The wanted map holds the generation of each key's last prefetch and
 * decides what nextScreen() and dropUnused() spare. At a switch, nextScreen() comes first, then
 * the new screen's requests, then dropUnused(), which judges by who holds a graphic at that
 * moment.
 */
#include "assets/BitmapFrontEnd.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/FlxG.h"
#include "assets/Assets.h"
#include "platform/Platform.h"
#include "render/Renderer.h"

namespace flixel {

BitmapFrontEnd FlxG::bitmap;

namespace {
constexpr uint32_t PLACEHOLDER_LIGHT = 0xFFFF00FF;
constexpr uint32_t PLACEHOLDER_DARK = 0xFF000000;
const char* const PLACEHOLDER_KEY = "__placeholder__";
} // namespace

std::string BitmapFrontEnd::uniqueKey(const std::string& base) {
    // One counter serves all bases, so "a" then "b" give "a#1" and "b#2". The loop steps over a
    // name that a caller has already cached.
    std::string key;
    do {
        key = base + "#" + std::to_string(++uniqueCounter);
    } while (cache.count(key));
    return key;
}

std::shared_ptr<FlxGraphic> BitmapFrontEnd::add(const std::string& key, bool unique) {
    if (!unique) {
        // Sources are tried in order: cache, staged, decode pool, file. A unique request skips the
        // first two, since those graphics are shared.
        if (auto it = cache.find(key); it != cache.end()) return it->second;
        if (auto it = findStaged(key); it != staged.end()) {
            // An upload still partway is finished by the first draw.
            std::shared_ptr<FlxGraphic> graphic = std::move(it->graphic);
            staged.erase(it);
            cache[key] = graphic;
            return graphic;
        }
    }
    std::optional<Assets::DecodedImage> prefetched = decoder.take(key);
    std::shared_ptr<BitmapData> bitmap =
        prefetched ? Assets::takeImage(std::move(*prefetched)) : Assets::getBitmapData(key, false);
    if (!bitmap) {
        // Remembered under the key, so the missing file is named in one log line only.
        std::shared_ptr<FlxGraphic> stand = placeholder();
        // Later calls now stop at the cache lookup and do not try the file again. clearUnused()
        // and dropUnused() keep this entry; remove() or clearCache() ends it, and the next add()
        // looks for the file afresh.
        cache[key] = stand;
        return stand;
    }
    if (unique) {
        // A unique copy is there to be drawn into: it keeps its pixels.
        auto graphic = std::make_shared<FlxGraphic>(uniqueKey(key), std::move(bitmap));
        cache[graphic->key] = graphic;
        return graphic;
    }
    auto graphic = fileGraphic(key, std::move(bitmap));
    cache[key] = graphic;
    return graphic;
}

std::shared_ptr<FlxGraphic> BitmapFrontEnd::fileGraphic(const std::string& key, std::shared_ptr<BitmapData> bitmap) {
    auto graphic = std::make_shared<FlxGraphic>(key, std::move(bitmap));
    // A shared file image is only shown: its pixels can come back from the file.
    graphic->releaseAfterUpload = [key] { return Assets::getBitmapData(key, false); };
    return graphic;
}

std::vector<BitmapFrontEnd::Staged>::iterator BitmapFrontEnd::findStaged(const std::string& key) {
    return std::find_if(staged.begin(), staged.end(), [&](const Staged& s) { return s.key == key; });
}

void BitmapFrontEnd::prefetch(const std::string& key) {
    if (key.empty()) return;
    // Kept through the next dropUnused, whether it is cached yet or still to come.
    wanted[key] = decoder.currentGeneration();
    // A cached or staged key needs no decode, but its mark in wanted above has been renewed all
    // the same.
    if (cache.count(key) || findStaged(key) != staged.end()) return;
    decoder.prefetch(key);
}

void BitmapFrontEnd::nextScreen() {
    // The pool must advance first, so that now is the new generation and both classes drop by the
    // same rule. A key marked at 2 stays when now is 3 (2 + 1 >= 3) and goes when it is 4.
    decoder.nextScreen();
    const uint64_t now = decoder.currentGeneration();
    std::erase_if(wanted, [now](const auto& entry) { return !ImageDecodePool::keptAfterSwitch(entry.second, now); });
    // A staged graphic goes with its prefetch.
    std::erase_if(staged, [this](const Staged& s) { return !wanted.count(s.key); });
}

size_t BitmapFrontEnd::stagedUploading() const {
    return static_cast<size_t>(std::count_if(staged.begin(), staged.end(), [](const Staged& s) { return !s.uploaded; }));
}

void BitmapFrontEnd::uploadPrefetched() {
    // The null renderer keeps no pixels: the decoded images wait in the pool as they are.
    if (!FlxG::platform || !FlxG::platform->renderer().texturesKeepPixels()) return;
    // Images with pixels leave the pool here, so from now on add() finds them through findStaged()
    // and not through decoder.take().
    for (ImageDecodePool::Ready& ready : decoder.takeDecoded())
        staged.push_back({ready.id, fileGraphic(ready.id, std::move(ready.image.bitmap))});
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto budget = std::chrono::duration<double, std::milli>(uploadBudgetMs);
    // About a megabyte a strip: small enough to stop near the budget.
    constexpr int STRIP_BYTES = 1 << 20;
    bool worked = false;
    for (Staged& s : staged) {
        if (s.uploaded) continue;
        // Making a large texture is the dearest step (the driver clears its memory): it starts a
        // call of its own rather than adding to one that has spent time already.
        const double bytes = 4.0 * s.graphic->width() * s.graphic->height();
        if (worked && !s.graphic->hasTexture() && bytes > 4.0 * STRIP_BYTES) return;
        worked = true;
        while (!s.uploaded) {
            // Rows per strip: a 2048 wide image has 8192 bytes a row, giving 128 rows. The outer
            // max keeps at least one row for very wide images, and the inner one avoids dividing
            // by zero.
            s.uploaded = s.graphic->uploadRows(std::max(1, STRIP_BYTES / std::max(1, s.graphic->width() * 4)));
            // Checked after the strip, so each call that has work makes progress even with a zero
            // budget, and may overrun by one strip.
            if (Clock::now() - start >= budget) return;
        }
    }
}

void BitmapFrontEnd::dropUnused() {
    std::erase_if(cache, [this](const auto& entry) {
        const FlxGraphic& g = *entry.second;
        // A use count of 1 is the cache's own reference. This is the test of clearUnused(), with
        // the wanted keys spared as well.
        if (g.persist || g.isPlaceholder || !g.destroyOnNoUse || entry.second.use_count() != 1) return false;
        return !wanted.count(entry.first);
    });
}

void BitmapFrontEnd::prefetch(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) prefetch(key);
}

std::shared_ptr<FlxGraphic> BitmapFrontEnd::add(std::shared_ptr<BitmapData> bitmap, const std::string& key,
                                                bool unique) {
    if (!bitmap) return placeholder();
    if (!unique && !key.empty()) {
        // On a hit the cached graphic wins and the bitmap passed in is ignored.
        if (auto it = cache.find(key); it != cache.end()) return it->second;
    }
    const std::string finalKey = (unique || key.empty()) ? uniqueKey(key.empty() ? "bitmap" : key) : key;
    auto graphic = std::make_shared<FlxGraphic>(finalKey, std::move(bitmap));
    cache[finalKey] = graphic;
    return graphic;
}

std::shared_ptr<FlxGraphic> BitmapFrontEnd::create(int width, int height, uint32_t color, bool unique,
                                                   const std::string& key) {
    // Clamped before the key is built, so a 0x0 request shares the "1x1:..." graphic.
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::string baseKey = key;
    if (baseKey.empty()) {
        char text[48];
        std::snprintf(text, sizeof text, "%dx%d:%08X", width, height, static_cast<unsigned>(color));
        baseKey = text;
    }
    if (!unique) {
        // With a key from the caller, a hit is returned whatever its size and colour.
        if (auto it = cache.find(baseKey); it != cache.end()) return it->second;
    }
    const std::string finalKey = unique ? uniqueKey(baseKey) : baseKey;
    auto graphic = std::make_shared<FlxGraphic>(finalKey, std::make_shared<BitmapData>(width, height, true, color));
    cache[finalKey] = graphic;
    return graphic;
}

std::shared_ptr<FlxGraphic> BitmapFrontEnd::get(const std::string& key) const {
    auto it = cache.find(key);
    return it == cache.end() ? nullptr : it->second;
}

long BitmapFrontEnd::useCount(const std::string& key) const {
    auto it = cache.find(key);
    return it == cache.end() ? 0 : it->second.use_count() - 1;
}

void BitmapFrontEnd::remove(const std::string& key) { cache.erase(key); }

void BitmapFrontEnd::clearCache(bool includePersistent) {
    staged.clear();
    std::erase_if(cache, [&](const auto& entry) {
        const FlxGraphic& g = *entry.second;
        // Placeholder entries go even though they are persistent, which lets missing files be
        // tried again.
        return includePersistent || !g.persist || g.isPlaceholder;
    });
}

void BitmapFrontEnd::clearUnused() {
    std::erase_if(cache, [](const auto& entry) {
        const FlxGraphic& g = *entry.second;
        return !g.persist && !g.isPlaceholder && g.destroyOnNoUse && entry.second.use_count() == 1;
    });
}

std::shared_ptr<FlxGraphic> BitmapFrontEnd::placeholder() {
    // Built on first need and held by this member too, so clearing the cache does not destroy it.
    if (!placeholderGraphic) {
        placeholderGraphic = std::make_shared<FlxGraphic>(PLACEHOLDER_KEY, makePlaceholderBitmap());
        placeholderGraphic->persist = true;
        placeholderGraphic->destroyOnNoUse = false;
        placeholderGraphic->isPlaceholder = true;
    }
    return placeholderGraphic;
}

std::shared_ptr<BitmapData> BitmapFrontEnd::makePlaceholderBitmap(int width, int height, int cell) {
    auto bitmap = std::make_shared<BitmapData>(width, height, true, PLACEHOLDER_DARK);
    // A cell of zero would divide by zero below. With cell 8, pixel (0,0) sums to 0 and is light,
    // (8,0) to 1 and stays dark, (8,8) to 2 and is light.
    cell = std::max(cell, 1);
    std::vector<uint32_t>& px = bitmap->mutableData();
    for (int y = 0; y < bitmap->height(); ++y)
        for (int x = 0; x < bitmap->width(); ++x)
            if (((x / cell) + (y / cell)) % 2 == 0) px[static_cast<size_t>(y) * bitmap->width() + x] = PLACEHOLDER_LIGHT;
    return bitmap;
}

void BitmapFrontEnd::releaseTextures() {
    for (auto& [key, graphic] : cache) graphic->freeTexture();
    for (Staged& s : staged) {
        s.graphic->freeTexture();
        // The rows already sent went with the texture, so uploadPrefetched() must take this
        // graphic up again.
        s.uploaded = false;
    }
    if (placeholderGraphic) placeholderGraphic->freeTexture();
}

} // namespace flixel
