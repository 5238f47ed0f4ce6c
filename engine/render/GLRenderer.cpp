/*
 * Draws batches of textured quads with OpenGL 3.3 and keeps the programs, textures and buffers
 * this takes. init() must succeed first; each frame then runs beginFrame, the drawQuads and
 * clearRect calls, and endFrame, after which readPixels can copy the window. A draw picks its
 * program through programFor, sets uniforms, texture, blend mode and scissor, and streams its
 * vertices over a fixed index buffer. Trackers of the bound program, texture, blend mode and
 * scissor skip repeated GL calls, so code that changes such state must update or reset its
 * tracker.
 */
#include "render/GLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "math/FlxColor.h"
#include "render/DrawBatcher.h"
#include "render/FlxShader.h"
#include "render/ShadedPixels.h"
#include "util/Log.h"

namespace flixel {

namespace {
constexpr GLuint ATTRIB_POSITION = 0;
constexpr GLuint ATTRIB_TEXCOORD = 1;
constexpr GLuint ATTRIB_COLOR = 2;
// Indices are 16 bits wide and a quad takes four vertices, so this may not exceed 16384: the last
// index is then 16383 * 4 + 3 = 65535.
constexpr size_t QUADS_PER_CALL = DrawBatcher::MAX_QUADS_PER_RUN;

std::string shaderLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
    if (program) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

GLuint compileStage(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = shaderLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

// Does not free its GL object itself: ~GLRenderer deletes it while the context is still current.
// matrixFrame records the frame whose matrix the program holds; beginFrame counts from 1, so a new
// program's 0 forces an upload on its first use in a frame.
struct GLRenderer::Program {
    GLuint id = 0;
    GLint matrix = -1;
    GLint textureSize = -1;
    uint64_t matrixFrame = 0;
    std::unordered_map<std::string, GLint> uniforms;

    GLint uniform(const std::string& name) {
        auto it = uniforms.find(name);
        if (it != uniforms.end()) return it->second;
        GLint loc = glGetUniformLocation(id, name.c_str());
        uniforms.emplace(name, loc);
        return loc;
    }
};

GLRenderer::GLRenderer() = default;

GLRenderer::~GLRenderer() {
    if (!initialised) return;
    for (auto& [id, tex] : textures) {
        GLuint name = id;
        glDeleteTextures(1, &name);
    }
    glDeleteTextures(1, &whiteTexture);
    for (auto& [key, program] : programs)
        if (program) glDeleteProgram(program->id);
    if (defaultProgram) glDeleteProgram(defaultProgram->id);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteVertexArrays(1, &vao);
}

bool GLRenderer::init() {
    if (initialised) return true;
    if (epoxy_gl_version() < 33) {
        FLX_TRACE("OpenGL 3.3 is needed; the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                  std::to_string(epoxy_gl_version() % 10));
        return false;
    }
    defaultProgram = buildProgram(FlxShader::defaultVertexSource(), FlxShader::defaultFragmentSource(), "default");
    if (!defaultProgram) return false;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);

    glGenVertexArrays(1, &vao);
    // The vertex array records the attribute layout, the vertex buffer bound at each
    // glVertexAttribPointer call and the index buffer, so it must be bound before all three are
    // set up.
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(ATTRIB_POSITION);
    // Only x and y are supplied; GL fills the shader's vec4 with z = 0 and w = 1, which the matrix
    // translation needs.
    glVertexAttribPointer(ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(ATTRIB_TEXCOORD);
    glVertexAttribPointer(ATTRIB_TEXCOORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(ATTRIB_COLOR);
    glVertexAttribPointer(ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));

    // Two triangles per quad: TL TR BR, TL BR BL.
    std::vector<uint16_t> indices(QUADS_PER_CALL * 6);
    // Quad 1, for example, has base 4 and gets 4 5 6, 4 6 7. The contents never change, because
    // every draw call restarts at vertex 0.
    for (size_t q = 0; q < QUADS_PER_CALL; ++q) {
        auto base = static_cast<uint16_t>(q * 4);
        uint16_t* i = &indices[q * 6];
        i[0] = base;
        i[1] = static_cast<uint16_t>(base + 1);
        i[2] = static_cast<uint16_t>(base + 2);
        i[3] = base;
        i[4] = static_cast<uint16_t>(base + 2);
        i[5] = static_cast<uint16_t>(base + 3);
    }
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);

    const uint32_t white = 0xFFFFFFFF;
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    // With this format and packed type, a 0xAARRGGBB word is read by value, whatever the byte
    // order of the machine.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    boundTexture = ~0u;

    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        FLX_TRACE("OpenGL set-up failed with error " + std::to_string(err));
        return false;
    }
    initialised = true;
    return true;
}

// Compiles and links, returning null after a logged failure with the GL objects it made deleted.
// On success the new program is left current in GL.
std::unique_ptr<GLRenderer::Program> GLRenderer::buildProgram(const std::string& vertex, const std::string& fragment,
                                                              const std::string& name) {
    std::string error;
    GLuint vs = compileStage(GL_VERTEX_SHADER, vertex, error);
    if (!vs) {
        FLX_TRACE("Shader \"" + name + "\": vertex program failed to compile: " + error);
        return nullptr;
    }
    GLuint fs = compileStage(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        FLX_TRACE("Shader \"" + name + "\": fragment program failed to compile: " + error);
        return nullptr;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    // Locations must be set before linking to take effect. Fixing them lets the single vertex
    // array serve every program.
    glBindAttribLocation(id, ATTRIB_POSITION, "openfl_Position");
    glBindAttribLocation(id, ATTRIB_TEXCOORD, "openfl_TextureCoord");
    glBindAttribLocation(id, ATTRIB_COLOR, "flx_Color");
    glBindFragDataLocation(id, 0, "openfl_FragColor");
    glLinkProgram(id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        FLX_TRACE("Shader \"" + name + "\" failed to link: " + shaderLog(id, true));
        glDeleteProgram(id);
        return nullptr;
    }
    auto program = std::make_unique<Program>();
    program->id = id;
    program->matrix = glGetUniformLocation(id, "openfl_Matrix");
    program->textureSize = glGetUniformLocation(id, "openfl_TextureSize");
    // glUniform1i acts on the current program, so this one is made current to point bitmap at
    // texture unit 0. currentProgram no longer matches GL after that and is cleared, which makes
    // the next useProgram bind again.
    glUseProgram(id);
    GLint sampler = glGetUniformLocation(id, "bitmap");
    if (sampler >= 0) glUniform1i(sampler, 0);
    currentProgram = nullptr;
    return program;
}

// Looks up the shader id first, then the pair of sources, so shaders with identical text share one
// program. A failed build is stored as null, which is why it is neither retried nor logged again;
// the default program is returned in its place.
GLRenderer::Program* GLRenderer::programFor(const FlxShader* shader) {
    if (!shader) return defaultProgram.get();
    auto known = shaderPrograms.find(shader->id());
    if (known != shaderPrograms.end()) return known->second ? known->second : defaultProgram.get();
    // The NUL keeps the boundary between the sources: without it "ab" + "c" and "a" + "bc" would
    // share a key.
    std::string key = shader->coreVertexSource() + '\0' + shader->coreFragmentSource();
    auto built = programs.find(key);
    if (built == programs.end())
        built = programs.emplace(key, buildProgram(shader->coreVertexSource(), shader->coreFragmentSource(), shader->name))
                    .first;
    // The map may rehash, but the Program objects sit behind unique_ptr and stay where they are,
    // so these raw pointers remain valid.
    shaderPrograms[shader->id()] = built->second.get();
    return built->second ? built->second.get() : defaultProgram.get();
}

// The default program is not kept in programs, so even a shader with the default sources gets a
// program of its own and yields true.
bool GLRenderer::shaderCompiles(const FlxShader& shader) {
    if (!initialised) return false;
    return programFor(&shader) != defaultProgram.get();
}

void GLRenderer::useProgram(Program& program) {
    if (currentProgram != &program) {
        glUseProgram(program.id);
        currentProgram = &program;
    }
    // Uniform values belong to each program, so each one needs the matrix once per frame, when
    // first used. It must be current by now, as glUniformMatrix4fv writes to the current program.
    if (program.matrixFrame != frameNumber) {
        program.matrixFrame = frameNumber;
        // Game-area pixels (y down) to clip space.
        float gw = static_cast<float>(std::max(frame.gameWidth, 1));
        float gh = static_cast<float>(std::max(frame.gameHeight, 1));
        // Column by column: x maps to 2x/gw - 1 and y to 1 - 2y/gh. With a 640 x 480 game, (0, 0)
        // becomes (-1, 1) and (640, 480) becomes (1, -1).
        const float m[16] = {2 / gw, 0, 0, 0, 0, -2 / gh, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
        if (program.matrix >= 0) glUniformMatrix4fv(program.matrix, 1, GL_FALSE, m);
    }
}

uint32_t GLRenderer::createTexture(int width, int height, const uint32_t* argb) {
    if (!initialised || width <= 0 || height <= 0) return 0;
    if (width > maxTextureSize || height > maxTextureSize) {
        FLX_TRACE("Texture of " + std::to_string(width) + " x " + std::to_string(height) + " is larger than the " +
                  std::to_string(maxTextureSize) + " px this renderer takes");
        return 0;
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    boundTexture = id;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    // The filter must match the smooth = false stored below, as drawQuads changes it only on a
    // difference. GL's default minifying filter would also need mipmaps, which are not supplied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textures[id] = {width, height, false};
    return id;
}

void GLRenderer::updateTexture(uint32_t texture, int width, int height, const uint32_t* argb) {
    auto it = textures.find(texture);
    if (!initialised || it == textures.end() || width <= 0 || height <= 0) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    boundTexture = texture;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // An equal size overwrites the existing storage; another size reallocates it under the same
    // name, so the caller's handle stays valid.
    if (it->second.width == width && it->second.height == height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
        it->second.width = width;
        it->second.height = height;
    }
}

bool GLRenderer::updateTextureRows(uint32_t texture, int width, int y, int rows, const uint32_t* argb) {
    auto it = textures.find(texture);
    // Accepts whole rows only. For a texture 64 rows high, y = 60 with 4 rows fits, while 5 rows
    // return false and nothing is written.
    if (!initialised || it == textures.end() || !argb || width != it->second.width || y < 0 || rows <= 0 ||
        y + rows > it->second.height)
        return false;
    glBindTexture(GL_TEXTURE_2D, texture);
    boundTexture = texture;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, rows, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    return true;
}

void GLRenderer::destroyTexture(uint32_t texture) {
    auto it = textures.find(texture);
    if (it == textures.end()) return;
    GLuint id = texture;
    glDeleteTextures(1, &id);
    textures.erase(it);
    // GL unbinds a deleted texture and may reuse its name, so the tracker must not keep it.
    if (boundTexture == texture) boundTexture = ~0u;
}

size_t GLRenderer::textureBytes() const {
    size_t bytes = 0;
    for (const auto& [id, t] : textures) bytes += static_cast<size_t>(t.width) * t.height * 4;
    return bytes;
}

void GLRenderer::beginFrame(const FrameInfo& info) {
    frame = info;
    ++frameNumber;
    drawCalls = 0;
    shadedPixels = 0;
    if (!initialised) return;
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    // The bars outside the game area, then the game area itself.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, info.windowWidth, info.windowHeight);
    FlxColor bars(info.clearColor);
    glClearColor(static_cast<float>(bars.redFloat()), static_cast<float>(bars.greenFloat()),
                 static_cast<float>(bars.blueFloat()), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL measures from the bottom edge: in a window 800 high, a viewport 720 high starting 20 from
    // the top gets y = 60.
    glViewport(info.viewportX, info.windowHeight - info.viewportY - info.viewportHeight, info.viewportWidth,
               info.viewportHeight);
    glEnable(GL_SCISSOR_TEST);
    // toWindow never yields a negative width, so -1 matches no real rectangle and the first
    // setScissor goes through.
    scissor[0] = scissor[1] = scissor[2] = scissor[3] = -1;
    currentProgram = nullptr;
    currentBlend = -1;
    boundTexture = ~0u;
}

void GLRenderer::toWindow(int x, int y, int width, int height, int& wx, int& wy, int& ww, int& wh) const {
    // An empty rectangle means the whole game area, not nothing.
    if (width <= 0 || height <= 0) {
        x = 0;
        y = 0;
        width = frame.gameWidth;
        height = frame.gameHeight;
    }
    double sx = frame.gameWidth > 0 ? static_cast<double>(frame.viewportWidth) / frame.gameWidth : 1;
    double sy = frame.gameHeight > 0 ? static_cast<double>(frame.viewportHeight) / frame.gameHeight : 1;
    // Edges are rounded, not sizes, so neighbours meet: at scale 1.5, 0..5 and 5..10 become 0..8
    // and 8..15. Clamping the edges also trims overhang: x = -10 with width 30 keeps 0..20.
    int left = frame.viewportX + static_cast<int>(std::lround(std::max(x, 0) * sx));
    int right = frame.viewportX + static_cast<int>(std::lround(std::min(x + width, frame.gameWidth) * sx));
    int top = frame.viewportY + static_cast<int>(std::lround(std::max(y, 0) * sy));
    int bottom = frame.viewportY + static_cast<int>(std::lround(std::min(y + height, frame.gameHeight) * sy));
    wx = left;
    ww = std::max(right - left, 0);
    wy = frame.windowHeight - bottom;
    // A rectangle wholly outside the game area can give bottom above top; 0 then clips everything,
    // where glScissor would reject a negative size.
    wh = std::max(bottom - top, 0);
}

void GLRenderer::setScissor(int x, int y, int width, int height) {
    int wx, wy, ww, wh;
    toWindow(x, y, width, height, wx, wy, ww, wh);
    if (scissor[0] == wx && scissor[1] == wy && scissor[2] == ww && scissor[3] == wh) return;
    glScissor(wx, wy, ww, wh);
    scissor[0] = wx;
    scissor[1] = wy;
    scissor[2] = ww;
    scissor[3] = wh;
}

// Replaces colour and alpha without blending, since glClear ignores the blend mode. An empty
// rectangle clears the whole game area, through toWindow.
void GLRenderer::clearRect(int x, int y, int width, int height, uint32_t argb) {
    if (!initialised) return;
    setScissor(x, y, width, height);
    FlxColor c(argb);
    glClearColor(static_cast<float>(c.redFloat()), static_cast<float>(c.greenFloat()),
                 static_cast<float>(c.blueFloat()), static_cast<float>(c.alphaFloat()));
    glClear(GL_COLOR_BUFFER_BIT);
}

void GLRenderer::drawQuads(const DrawState& state, const Vertex* vertices, size_t quadCount) {
    if (!initialised || quadCount == 0) return;
    shadedPixels += ShadedPixels::ofQuads(state, vertices, quadCount, frame.gameWidth, frame.gameHeight);
    Program* program = programFor(state.shader);
    useProgram(*program);
    if (state.shader && program != defaultProgram.get()) {
        // Every declared uniform is set on each use: an unset one reads 0, whatever another
        // shader sharing the program left there.
        for (const FlxShaderParameter& p : state.shader->parameters()) {
            GLint loc = program->uniform(p.name);
            if (loc < 0) continue;
            double v[4] = {0, 0, 0, 0};
            // Missing values stay 0 and surplus ones are ignored: a vec3 given {0.5, 1} receives
            // 0.5, 1, 0.
            for (int i = 0; i < p.components && i < static_cast<int>(p.value.size()); ++i) v[i] = p.value[i];
            if (p.integer) {
                GLint iv[4] = {static_cast<GLint>(v[0]), static_cast<GLint>(v[1]), static_cast<GLint>(v[2]),
                               static_cast<GLint>(v[3])};
                if (p.components == 1) glUniform1iv(loc, 1, iv);
                else if (p.components == 2) glUniform2iv(loc, 1, iv);
                else if (p.components == 3) glUniform3iv(loc, 1, iv);
                else glUniform4iv(loc, 1, iv);
            } else {
                GLfloat fv[4] = {static_cast<GLfloat>(v[0]), static_cast<GLfloat>(v[1]), static_cast<GLfloat>(v[2]),
                                 static_cast<GLfloat>(v[3])};
                if (p.components == 1) glUniform1fv(loc, 1, fv);
                else if (p.components == 2) glUniform2fv(loc, 1, fv);
                else if (p.components == 3) glUniform3fv(loc, 1, fv);
                else glUniform4fv(loc, 1, fv);
            }
        }
    }

    auto tex = textures.find(state.texture);
    GLuint texture = tex == textures.end() ? whiteTexture : state.texture;
    if (boundTexture != texture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture = texture;
    }
    if (tex != textures.end()) {
        // The filter is stored in the texture object, not per draw, so smooth remembers the last
        // one set. glTexParameteri acts on the bound texture, which the step above guarantees.
        if (tex->second.smooth != state.smoothing) {
            GLint filter = state.smoothing ? GL_LINEAR : GL_NEAREST;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            tex->second.smooth = state.smoothing;
        }
        if (program->textureSize >= 0)
            glUniform2f(program->textureSize, static_cast<float>(tex->second.width),
                        static_cast<float>(tex->second.height));
    }

    int blend = static_cast<int>(state.blend);
    if (blend != currentBlend) {
        // On one channel with source 0.5 and destination 0.4, an opaque source gives 0.5 * 0.4 =
        // 0.2 for MULTIPLY, 0.5 + 0.4 * 0.5 = 0.7 for SCREEN and 0.9 for ADD; NORMAL at alpha 0.25
        // gives 0.125 + 0.3 = 0.425. The last two factors of each call apply to the alpha channel.
        switch (state.blend) {
        case BlendMode::ADD: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE); break;
        case BlendMode::MULTIPLY:
            glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::SCREEN: glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::NORMAL:
        default: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        }
        currentBlend = blend;
    }
    setScissor(state.scissorX, state.scissorY, state.scissorWidth, state.scissorHeight);

    for (size_t done = 0; done < quadCount; done += QUADS_PER_CALL) {
        size_t n = std::min(QUADS_PER_CALL, quadCount - done);
        size_t bytes = n * 4 * sizeof(Vertex);
        // Grows at least twofold and never shrinks: from 1000 bytes, a need of 1200 gives 2000.
        if (bytes > vboCapacity) vboCapacity = std::max(bytes, vboCapacity * 2);
        // A fresh store each call, so the driver never waits for the previous draw to finish.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices + done * 4);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls;
    }
}

void GLRenderer::endFrame() {
    lastFrameDrawCalls = drawCalls;
    lastFrameShadedPixels = shadedPixels;
    if (initialised) glFlush();
}

// width and height are written before the read, so they may change even when it returns false;
// argb is then left as it was.
bool GLRenderer::readPixels(std::vector<uint32_t>& argb, int& width, int& height) {
    if (!initialised || frame.windowWidth <= 0 || frame.windowHeight <= 0) return false;
    width = frame.windowWidth;
    height = frame.windowHeight;
    std::vector<uint32_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height));
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) return false;
    argb.resize(bottomUp.size());
    // GL returns the bottom row first. With height 3, output row 0 copies source row 2.
    for (int row = 0; row < height; ++row)
        std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width)],
                    static_cast<size_t>(width), &argb[static_cast<size_t>(row) * static_cast<size_t>(width)]);
    return true;
}

} // namespace flixel
