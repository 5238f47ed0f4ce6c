#include "display/FlxGraphic.h"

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
    if (textureId != 0 && bitmap->getVersion() != uploadedVersion) {
        if (w == uploadedWidth && h == uploadedHeight) {
            renderer->updateTexture(textureId, w, h, needsPixels ? bitmap->data().data() : nullptr);
            uploadedVersion = bitmap->getVersion();
        } else {
            renderer->destroyTexture(textureId);
            textureId = 0;
        }
    }
    if (textureId == 0) {
        textureId = renderer->createTexture(w, h, needsPixels ? bitmap->data().data() : nullptr);
        textureOwner = textureId ? renderer : nullptr;
        uploadedVersion = bitmap->getVersion();
        uploadedWidth = w;
        uploadedHeight = h;
        // Pixels changed since the file was read would not come back from it: those stay.
        if (textureId != 0 && needsPixels && releaseAfterUpload && bitmap->getVersion() == loadedVersion)
            bitmap->releasePixels(releaseAfterUpload);
    }
    return textureId;
}

void FlxGraphic::freeTexture() {
    if (textureId != 0 && textureOwner && textureOwner == currentRenderer())
        textureOwner->destroyTexture(textureId);
    textureId = 0;
    textureOwner = nullptr;
}

std::shared_ptr<FlxGraphic> FlxGraphic::fromBitmapData(std::shared_ptr<BitmapData> bitmap,
                                                       const std::string& key) {
    return std::make_shared<FlxGraphic>(key, std::move(bitmap));
}

} // namespace flixel
