#include "assets/BitmapFrontEnd.h"

#include <algorithm>
#include <cstdio>

#include "app/FlxG.h"
#include "assets/Assets.h"

namespace flixel {

BitmapFrontEnd FlxG::bitmap;

namespace {
constexpr uint32_t PLACEHOLDER_LIGHT = 0xFFFF00FF;
constexpr uint32_t PLACEHOLDER_DARK = 0xFF000000;
const char* const PLACEHOLDER_KEY = "__placeholder__";
} // namespace

std::string BitmapFrontEnd::uniqueKey(const std::string& base) {
    std::string key;
    do {
        key = base + "#" + std::to_string(++uniqueCounter);
    } while (cache.count(key));
    return key;
}

std::shared_ptr<FlxGraphic> BitmapFrontEnd::add(const std::string& key, bool unique) {
    if (!unique) {
        if (auto it = cache.find(key); it != cache.end()) return it->second;
    }
    std::optional<Assets::DecodedImage> prefetched = decoder.take(key);
    std::shared_ptr<BitmapData> bitmap =
        prefetched ? Assets::takeImage(std::move(*prefetched)) : Assets::getBitmapData(key, false);
    if (!bitmap) {
        // Remembered under the key, so the missing file is named in one log line only.
        std::shared_ptr<FlxGraphic> stand = placeholder();
        cache[key] = stand;
        return stand;
    }
    const std::string finalKey = unique ? uniqueKey(key) : key;
    auto graphic = std::make_shared<FlxGraphic>(finalKey, std::move(bitmap));
    // A shared file image is only shown; a unique copy is there to be drawn into.
    if (!unique) graphic->releaseAfterUpload = [key] { return Assets::getBitmapData(key, false); };
    cache[finalKey] = graphic;
    return graphic;
}

void BitmapFrontEnd::prefetch(const std::string& key) {
    if (key.empty()) return;
    if (cache.count(key)) wanted[key] = screen;
    else decoder.prefetch(key);
}

void BitmapFrontEnd::nextScreen() {
    ++screen;
    std::erase_if(wanted, [this](const auto& entry) { return entry.second + 1 < screen; });
    decoder.nextScreen();
}

void BitmapFrontEnd::dropUnused() {
    std::erase_if(cache, [this](const auto& entry) {
        const FlxGraphic& g = *entry.second;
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
        if (auto it = cache.find(key); it != cache.end()) return it->second;
    }
    const std::string finalKey = (unique || key.empty()) ? uniqueKey(key.empty() ? "bitmap" : key) : key;
    auto graphic = std::make_shared<FlxGraphic>(finalKey, std::move(bitmap));
    cache[finalKey] = graphic;
    return graphic;
}

std::shared_ptr<FlxGraphic> BitmapFrontEnd::create(int width, int height, uint32_t color, bool unique,
                                                   const std::string& key) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::string baseKey = key;
    if (baseKey.empty()) {
        char text[48];
        std::snprintf(text, sizeof text, "%dx%d:%08X", width, height, static_cast<unsigned>(color));
        baseKey = text;
    }
    if (!unique) {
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
    std::erase_if(cache, [&](const auto& entry) {
        const FlxGraphic& g = *entry.second;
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
    cell = std::max(cell, 1);
    std::vector<uint32_t>& px = bitmap->mutableData();
    for (int y = 0; y < bitmap->height(); ++y)
        for (int x = 0; x < bitmap->width(); ++x)
            if (((x / cell) + (y / cell)) % 2 == 0) px[static_cast<size_t>(y) * bitmap->width() + x] = PLACEHOLDER_LIGHT;
    return bitmap;
}

void BitmapFrontEnd::releaseTextures() {
    for (auto& [key, graphic] : cache) graphic->freeTexture();
    if (placeholderGraphic) placeholderGraphic->freeTexture();
}

} // namespace flixel
