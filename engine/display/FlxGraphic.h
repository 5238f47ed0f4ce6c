#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "display/BitmapData.h"

namespace flixel {

class Renderer;

// A bitmap shared by every sprite that shows it, with its texture on the renderer.
// Graphics are cached by key in FlxG::bitmap; a sprite being destroyed never frees a
// graphic another sprite still uses: the last holder of the shared pointer frees it.
class FlxGraphic : public std::enable_shared_from_this<FlxGraphic> {
public:
    FlxGraphic(std::string key, std::shared_ptr<BitmapData> bitmap);
    ~FlxGraphic();
    FlxGraphic(const FlxGraphic&) = delete;
    FlxGraphic& operator=(const FlxGraphic&) = delete;

    std::string key;
    std::shared_ptr<BitmapData> bitmap;
    // Kept in the cache across screen switches.
    bool persist = false;
    // Dropped by FlxG::bitmap.clearUnused() once nothing but the cache holds it.
    bool destroyOnNoUse = true;
    // The checker graphic shown for a missing or broken image.
    bool isPlaceholder = false;
    // Set for images nobody draws into: once a renderer that keeps its own copy has the
    // texture, the CPU copy is freed (and read back from the file if anything asks for it).
    BitmapData::Reload releaseAfterUpload;

    int width() const { return bitmap ? bitmap->width() : 0; }
    int height() const { return bitmap ? bitmap->height() : 0; }

    // The renderer's texture for the current pixels, uploaded on first use and again when the
    // bitmap's version changed. 0 with no renderer (no platform) or no pixels.
    uint32_t texture();
    // Uploads up to maxRows more rows (at least one), making the texture on the first call, so
    // that a large image reaches the renderer over several frames; texture() finishes what is
    // left. True once the whole image is there, or when nothing needs uploading (no renderer,
    // or one that keeps no copy).
    bool uploadRows(int maxRows);
    // Frees the texture now; the next texture() uploads again.
    void freeTexture();
    bool hasTexture() const { return textureId != 0; }

    // Shared owners of this graphic (sprites, frame collections, the cache).
    long useCount() const { return weak_from_this().use_count(); }

    // A graphic built from a bitmap without going through the cache.
    static std::shared_ptr<FlxGraphic> fromBitmapData(std::shared_ptr<BitmapData> bitmap,
                                                      const std::string& key = "");

private:
    uint64_t loadedVersion = 0;
    uint32_t textureId = 0;
    uint64_t uploadedVersion = 0;
    int uploadedWidth = 0;
    int uploadedHeight = 0;
    // Rows of textureId that hold the pixels; below uploadedHeight while uploadRows is partway.
    int uploadedRows = 0;

    // Makes textureId at the bitmap's size holding its first `rows` rows (pixels null: none yet).
    bool makeTexture(Renderer& renderer, const uint32_t* pixels, int rows);
    void uploadRemainingRows(Renderer& renderer);
    void releaseIfShownOnly(Renderer& renderer);
    // The renderer that made textureId; a texture is never handed to another one.
    Renderer* textureOwner = nullptr;
};

} // namespace flixel
