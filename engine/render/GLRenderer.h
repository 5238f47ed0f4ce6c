#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/Renderer.h"

namespace flixel {

// The OpenGL 3.3 core back end (through libepoxy). One sprite program, a streamed vertex
// buffer over a fixed index buffer of quads, textures from 0xAARRGGBB pixels, the four blend
// modes, a scissor per camera, and the game area letterboxed into the window's viewport.
// Game shaders are compiled once per distinct program; one that fails is logged once and
// drawn with the default program. Every call needs the context that was current at init().
class GLRenderer : public Renderer {
public:
    GLRenderer();
    // Frees the GL objects: destroy the renderer before its context.
    ~GLRenderer() override;

    // Needs a current OpenGL 3.3 core context; false (logged) when there is none or the
    // default program does not build.
    bool init();
    bool ready() const { return initialised; }

    uint32_t createTexture(int width, int height, const uint32_t* argb) override;
    void updateTexture(uint32_t texture, int width, int height, const uint32_t* argb) override;
    bool updateTextureRows(uint32_t texture, int width, int y, int rows, const uint32_t* argb) override;
    void destroyTexture(uint32_t texture) override;
    bool texturesKeepPixels() const override { return true; }
    size_t textureBytes() const override;

    void beginFrame(const FrameInfo& info) override;
    void drawQuads(const DrawState& state, const Vertex* vertices, size_t quadCount) override;
    void clearRect(int x, int y, int width, int height, uint32_t argb) override;
    void endFrame() override;
    // The whole window as drawn by the last frame; call it after endFrame and before the
    // platform presents (swapping leaves the back buffer undefined).
    bool readPixels(std::vector<uint32_t>& argb, int& width, int& height) override;

    // Builds the shader's program if it was not built yet; false when it failed (the shader
    // then draws with the default program).
    bool shaderCompiles(const FlxShader& shader);

private:
    struct Program;
    struct Texture {
        int width = 0;
        int height = 0;
        bool smooth = false;
    };

    Program* programFor(const FlxShader* shader);
    std::unique_ptr<Program> buildProgram(const std::string& vertex, const std::string& fragment,
                                          const std::string& name);
    void useProgram(Program& program);
    void setScissor(int x, int y, int width, int height);
    // Game-area rectangle to window pixels, GL's bottom-left origin.
    void toWindow(int x, int y, int width, int height, int& wx, int& wy, int& ww, int& wh) const;

    bool initialised = false;
    FrameInfo frame;
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ibo = 0;
    unsigned whiteTexture = 0;
    size_t vboCapacity = 0;
    std::unique_ptr<Program> defaultProgram;
    // Programs by their core sources; shaders by id, pointing into it (null: failed).
    std::unordered_map<std::string, std::unique_ptr<Program>> programs;
    std::unordered_map<uint64_t, Program*> shaderPrograms;
    std::unordered_map<unsigned, Texture> textures;
    int maxTextureSize = 0;

    // What is bound now, to skip redundant state changes.
    Program* currentProgram = nullptr;
    unsigned boundTexture = ~0u;
    int currentBlend = -1;
    int scissor[4] = {-1, -1, -1, -1};
    uint64_t drawCalls = 0;
    double shadedPixels = 0;
    uint64_t frameNumber = 0;
};

} // namespace flixel
