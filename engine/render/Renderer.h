#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace flixel {

class FlxShader;

enum class BlendMode : uint8_t { NORMAL, ADD, MULTIPLY, SCREEN };

// One vertex of a sprite quad, already in game-area pixels (camera scroll, zoom and
// angle applied). color is the multiply tint with alpha, bytes R, G, B, A in memory.
struct Vertex {
    float x;
    float y;
    float u;
    float v;
    uint32_t color;
};

// Packs a vertex colour as the Vertex stores it (bytes R, G, B, A in memory).
inline uint32_t packVertexColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const uint8_t bytes[4] = {r, g, b, a};
    uint32_t packed;
    std::memcpy(&packed, bytes, 4);
    return packed;
}

// Everything that splits a batch: a change of any field flushes.
struct DrawState {
    // 0: no texture, the quad is its plain vertex colour (fills, flashes, fades).
    uint32_t texture = 0;
    BlendMode blend = BlendMode::NORMAL;
    const FlxShader* shader = nullptr;
    bool smoothing = false;
    // Clip rectangle of the camera in game-area pixels.
    int scissorX = 0;
    int scissorY = 0;
    int scissorWidth = 0;
    int scissorHeight = 0;

    bool operator==(const DrawState&) const = default;
};

// Where the game area lands in the window this frame.
struct FrameInfo {
    int windowWidth = 0;
    int windowHeight = 0;
    int gameWidth = 0;
    int gameHeight = 0;
    // Game area's rectangle in window pixels (letterboxed when the ratio differs).
    int viewportX = 0;
    int viewportY = 0;
    int viewportWidth = 0;
    int viewportHeight = 0;
    // Outside the game area.
    uint32_t clearColor = 0xFF000000;
};

// The drawing back end: OpenGL in a window, or a null renderer that only counts.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Pixels are 0xAARRGGBB, row-major, top row first; null argb leaves them unset. Returns 0
    // on failure.
    virtual uint32_t createTexture(int width, int height, const uint32_t* argb) = 0;
    virtual void updateTexture(uint32_t texture, int width, int height, const uint32_t* argb) = 0;
    // Replaces rows [y, y + rows) of a texture that is `width` wide, so that a large upload can
    // be spread over frames. false when this renderer cannot (the caller uploads it whole).
    virtual bool updateTextureRows(uint32_t texture, int width, int y, int rows, const uint32_t* argb) {
        (void)texture;
        (void)width;
        (void)y;
        (void)rows;
        (void)argb;
        return false;
    }
    virtual void destroyTexture(uint32_t texture) = 0;
    // Whether textures hold their own copy of the pixels (a GPU does; the null renderer keeps
    // none and never reads the pixels it is handed).
    virtual bool texturesKeepPixels() const { return false; }
    // Bytes of pixels the live textures hold (0 when the renderer keeps none).
    virtual size_t textureBytes() const { return 0; }

    virtual void beginFrame(const FrameInfo& info) = 0;
    // quadCount quads of four vertices each (top-left, top-right, bottom-right, bottom-left).
    virtual void drawQuads(const DrawState& state, const Vertex* vertices, size_t quadCount) = 0;
    // Replaces a rectangle of the game area (game-area pixels) with a colour, blending nothing:
    // an opaque camera background. Not a draw call.
    virtual void clearRect(int x, int y, int width, int height, uint32_t argb) {
        (void)x;
        (void)y;
        (void)width;
        (void)height;
        (void)argb;
    }
    virtual void endFrame() = 0;

    // The last finished frame's pixels (0xAARRGGBB, top row first); false when there are none.
    virtual bool readPixels(std::vector<uint32_t>& argb, int& width, int& height) {
        (void)argb;
        (void)width;
        (void)height;
        return false;
    }

    // Draw calls issued in the last finished frame.
    uint64_t lastFrameDrawCalls = 0;
    // Pixels the last finished frame's quads covered, each clipped to its camera's view, in
    // game-area pixels (divide by the game area for screens' worth). Clears do not count.
    double lastFrameShadedPixels = 0;
};

} // namespace flixel
