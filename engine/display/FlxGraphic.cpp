/*
 * Keeps one renderer texture in step with a bitmap that many sprites share. Drawing goes through
 * texture(), which reuses, rewrites, completes or makes the texture; uploadRows() may run earlier
 * to spread a large image over several calls. Both work on the same id, version and row count, so
 * either can pick up where the other stopped. Once the image is whole, the CPU pixels are released
 * if a reload function was set and the bitmap is unchanged since construction.
 */
#include "display/FlxGraphic.h"

#include <algorithm>

#include "app/FlxG.h"
#include "platform/Platform.h"
#include "render/Renderer.h"

namespace flixel {

namespace {
Renderer* currentRenderer() { return FlxG::platform ? &FlxG::platform->renderer() : nullptr; }
} // namespace

FlxGraphic::FlxGraphic(std::string key, std::shared_ptr<BitmapData> bitmap)
    : key(std::move(key)), bitmap(std::move(bitmap)), loadedVersion(this->bitmap ? this->bitmap->getVersion() : 0) {}

FlxGraphic::~FlxGraphic() { freeTexture(); }

uint32_t FlxGraphic::texture() {
    Renderer* renderer = currentRenderer();
    if (!renderer || !bitmap || bitmap->width() == 0 || bitmap->height() == 0) return 0;
    // A texture made by a renderer that has since been replaced died with it.
    if (textureId != 0 && textureOwner != renderer) textureId = 0;
    const int w = bitmap->width(), h = bitmap->height();
    // The null renderer never reads pixels: a released copy stays released.
    const bool needsPixels = renderer->texturesKeepPixels();
    // A changed bitmap of the same size is rewritten under the same id. A changed size destroys
    // the texture and zeroes the id, which leads to the makeTexture call below.
    if (textureId != 0 && bitmap->getVersion() != uploadedVersion) {
        if (w == uploadedWidth && h == uploadedHeight) {
            renderer->updateTexture(textureId, w, h, needsPixels ? bitmap->data().data() : nullptr);
            uploadedVersion = bitmap->getVersion();
            uploadedRows = h;
        } else {
            renderer->destroyTexture(textureId);
            textureId = 0;
        }
    }
    // Completes an image uploadRows left partway, so that the id returned never shows rows not yet
    // sent.
    if (textureId != 0 && uploadedRows < h) uploadRemainingRows(*renderer);
    if (textureId == 0 && makeTexture(*renderer, needsPixels ? bitmap->data().data() : nullptr, h))
        releaseIfShownOnly(*renderer);
    return textureId;
}

// On failure the id is 0 and the owner null; the other fields are still written, but they are read
// only while the id is nonzero.
bool FlxGraphic::makeTexture(Renderer& renderer, const uint32_t* pixels, int rows) {
    const int w = bitmap->width(), h = bitmap->height();
    textureId = renderer.createTexture(w, h, pixels);
    textureOwner = textureId ? &renderer : nullptr;
    uploadedVersion = bitmap->getVersion();
    uploadedWidth = w;
    uploadedHeight = h;
    uploadedRows = rows;
    return textureId != 0;
}

bool FlxGraphic::uploadRows(int maxRows) {
    Renderer* renderer = currentRenderer();
    if (!renderer || !renderer->texturesKeepPixels() || !bitmap || bitmap->width() == 0 || bitmap->height() == 0)
        return true;
    if (textureId != 0 && textureOwner != renderer) textureId = 0;
    const int w = bitmap->width(), h = bitmap->height();
    // Already whole, or changed since: texture() takes it from there.
    if (textureId != 0 && (uploadedRows >= h || bitmap->getVersion() != uploadedVersion)) return true;
    // On failure texture() tries again, and says why it fails.
    if (textureId == 0 && !makeTexture(*renderer, nullptr, 0)) return true;
    // With 1000 rows, 900 of them sent and maxRows 256, this sends the last 100; a maxRows of 0
    // still sends 1, so repeated calls always finish.
    const int rows = std::clamp(maxRows, 1, h - uploadedRows);
    // Rows lie back to back, width pixels each; the cast makes the product size_t instead of int.
    const uint32_t* pixels = bitmap->data().data() + static_cast<size_t>(uploadedRows) * w;
    if (!renderer->updateTextureRows(textureId, w, uploadedRows, rows, pixels)) {
        // This renderer takes whole images only.
        uploadRemainingRows(*renderer);
        return true;
    }
    uploadedRows += rows;
    if (uploadedRows < h) return false;
    releaseIfShownOnly(*renderer);
    return true;
}

void FlxGraphic::uploadRemainingRows(Renderer& renderer) {
    const int w = bitmap->width(), h = bitmap->height();
    const uint32_t* pixels = bitmap->data().data();
    if (!renderer.updateTextureRows(textureId, w, uploadedRows, h - uploadedRows,
                                    pixels + static_cast<size_t>(uploadedRows) * w))
        renderer.updateTexture(textureId, w, h, pixels);
    uploadedRows = h;
    releaseIfShownOnly(renderer);
}

void FlxGraphic::releaseIfShownOnly(Renderer& renderer) {
    // Pixels changed since the file was read would not come back from it: those stay.
    if (renderer.texturesKeepPixels() && releaseAfterUpload && bitmap->getVersion() == loadedVersion)
        bitmap->releasePixels(releaseAfterUpload);
}

void FlxGraphic::freeTexture() {
    // The owner is compared before it is used, because a replaced renderer may no longer exist and
    // took its textures with it.
    if (textureId != 0 && textureOwner && textureOwner == currentRenderer())
        textureOwner->destroyTexture(textureId);
    textureId = 0;
    textureOwner = nullptr;
    uploadedRows = 0;
}

std::shared_ptr<FlxGraphic> FlxGraphic::fromBitmapData(std::shared_ptr<BitmapData> bitmap,
                                                       const std::string& key) {
    return std::make_shared<FlxGraphic>(key, std::move(bitmap));
}

} // namespace flixel
