#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "display/BitmapData.h"

namespace flixel {

// A bitmap shared by every sprite that shows it, with its texture on the renderer.
// Graphics are cached by key in FlxG::bitmap; a sprite being destroyed never frees a
// graphic another sprite still uses.
class FlxGraphic {
public:
    FlxGraphic(std::string key, std::shared_ptr<BitmapData> bitmap);
    ~FlxGraphic();

    std::string key;
    std::shared_ptr<BitmapData> bitmap;
    // Kept in the cache across screen switches.
    bool persist = false;
    bool destroyOnNoUse = true;

    int width() const { return bitmap ? bitmap->width() : 0; }
    int height() const { return bitmap ? bitmap->height() : 0; }

    // The renderer's texture for the current pixels, uploaded again when the bitmap changed.
    uint32_t texture();

    // A graphic built from a bitmap without going through the cache.
    static std::shared_ptr<FlxGraphic> fromBitmapData(std::shared_ptr<BitmapData> bitmap,
                                                      const std::string& key = "");

private:
    uint32_t textureId = 0;
    uint64_t uploadedVersion = 0;
};

} // namespace flixel
