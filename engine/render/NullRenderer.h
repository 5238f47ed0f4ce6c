#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "render/Renderer.h"

namespace flixel {

// The headless back end: takes every call the GL renderer takes and draws nothing. It counts
// draw calls and quads per frame and can keep what was submitted, so tests can check the
// batching and the geometry without a GL context.
class NullRenderer : public Renderer {
public:
    struct Call {
        DrawState state;
        size_t firstQuad = 0;
        size_t quadCount = 0;
    };
    struct Clear {
        int x, y, width, height;
        uint32_t argb;
    };

    uint32_t createTexture(int width, int height, const uint32_t* argb) override;
    void updateTexture(uint32_t texture, int width, int height, const uint32_t* argb) override;
    void destroyTexture(uint32_t texture) override;

    void beginFrame(const FrameInfo& info) override;
    void drawQuads(const DrawState& state, const Vertex* vertices, size_t quadCount) override;
    void clearRect(int x, int y, int width, int height, uint32_t argb) override;
    void endFrame() override;

    // Keep the vertices of the frame being drawn (tests); calls and clears are always kept.
    bool recordVertices = false;

    // The frame being drawn, or the last one after endFrame.
    const std::vector<Call>& calls() const { return frameCalls; }
    const std::vector<Clear>& clears() const { return frameClears; }
    const std::vector<Vertex>& vertices() const { return frameVertices; }
    const FrameInfo& frameInfo() const { return info; }

    uint64_t lastFrameQuads = 0;
    uint64_t framesDrawn = 0;
    uint64_t textureUploads = 0;
    size_t liveTextures() const { return textures.size(); }
    // 0 x 0 for an unknown texture.
    void textureSize(uint32_t texture, int& width, int& height) const;

private:
    struct Texture {
        int width = 0;
        int height = 0;
    };
    std::unordered_map<uint32_t, Texture> textures;
    uint32_t nextTexture = 1;
    FrameInfo info;
    std::vector<Call> frameCalls;
    std::vector<Clear> frameClears;
    std::vector<Vertex> frameVertices;
    uint64_t quadsThisFrame = 0;
    double shadedThisFrame = 0;
};

} // namespace flixel
