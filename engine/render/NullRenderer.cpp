/*
 * Keeps texture sizes and each frame's submissions in memory and never reads the pixels.
 * beginFrame empties the per-frame lists and counters, drawQuads and clearRect add to them, and
 * endFrame copies the totals into the lastFrame fields. The lists stay readable until the next
 * beginFrame.
 */
#include "render/NullRenderer.h"

#include "render/ShadedPixels.h"

namespace flixel {

uint32_t NullRenderer::createTexture(int width, int height, const uint32_t* argb) {
    (void)argb;
    // nextTexture starts at 1, which leaves 0 free to mean failure.
    if (width <= 0 || height <= 0) return 0;
    uint32_t id = nextTexture++;
    textures[id] = {width, height};
    ++textureUploads;
    return id;
}

void NullRenderer::updateTexture(uint32_t texture, int width, int height, const uint32_t* argb) {
    (void)argb;
    auto it = textures.find(texture);
    if (it == textures.end()) return;
    it->second = {width, height};
    ++textureUploads;
}

void NullRenderer::destroyTexture(uint32_t texture) { textures.erase(texture); }

void NullRenderer::textureSize(uint32_t texture, int& width, int& height) const {
    auto it = textures.find(texture);
    width = it == textures.end() ? 0 : it->second.width;
    height = it == textures.end() ? 0 : it->second.height;
}

void NullRenderer::beginFrame(const FrameInfo& frame) {
    info = frame;
    frameCalls.clear();
    frameClears.clear();
    frameVertices.clear();
    quadsThisFrame = 0;
    shadedThisFrame = 0;
}

void NullRenderer::drawQuads(const DrawState& state, const Vertex* vertices, size_t quadCount) {
    if (quadCount == 0) return;
    // quadsThisFrame has not grown yet, so it is the index of this call's first quad: after calls
    // of 3 and 2 quads the next starts at 5.
    frameCalls.push_back({state, static_cast<size_t>(quadsThisFrame), quadCount});
    // The game size comes from the last beginFrame.
    shadedThisFrame += ShadedPixels::ofQuads(state, vertices, quadCount, info.gameWidth, info.gameHeight);
    if (recordVertices) frameVertices.insert(frameVertices.end(), vertices, vertices + quadCount * 4);
    quadsThisFrame += quadCount;
}

void NullRenderer::clearRect(int x, int y, int width, int height, uint32_t argb) {
    frameClears.push_back({x, y, width, height, argb});
}

void NullRenderer::endFrame() {
    lastFrameDrawCalls = frameCalls.size();
    lastFrameQuads = quadsThisFrame;
    lastFrameShadedPixels = shadedThisFrame;
    ++framesDrawn;
}

} // namespace flixel
