#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "render/FlxShaderParameter.h"

namespace flixel {

// A sprite shader: a fragment program in the framework's style ("#pragma header" for the
// standard declarations, `bitmap`, `openfl_TextureCoordv`, `gl_FragColor`, `texture2D`),
// translated here to GLSL 3.30 core ("#pragma header" declares `bitmap`, the openfl_* inputs
// and flixel_texture2D, so the source must not declare them again; "#pragma body" is the
// default colour). Textures hold straight, not premultiplied, alpha. Its uniforms (declared
// with `uniform`, arrays and matrices aside) are parameters with a value list. The
// renderer compiles each distinct program once; one that fails to compile is logged and the
// sprites using it draw with the default program. The class knows nothing of OpenGL.
class FlxShader {
public:
    // An empty fragment source means the default program. The vertex source, when given, is
    // framework style too ("#pragma header" / "#pragma body"); empty means the default one.
    explicit FlxShader(std::string_view fragmentSource = "", std::string_view vertexSource = "");
    virtual ~FlxShader() = default;
    FlxShader(const FlxShader&) = delete;
    FlxShader& operator=(const FlxShader&) = delete;

    // Names the shader in log lines.
    std::string name = "shader";

    const std::string& glFragmentSource() const { return fragmentSource; }
    const std::string& glVertexSource() const { return vertexSource; }
    // The programs as GLSL 3.30 core, as the renderer compiles them.
    const std::string& coreFragmentSource() const { return coreFragment; }
    const std::string& coreVertexSource() const { return coreVertex; }

    // The uniform of that name; one the source does not declare is added as a float.
    // References stay valid for the shader's life.
    FlxShaderParameter& param(std::string_view uniformName);
    // Null when there is no such parameter.
    FlxShaderParameter* findParam(std::string_view uniformName);
    const std::deque<FlxShaderParameter>& parameters() const { return params; }

    // Unique for the process and never reused, so the renderer can cache by it.
    uint64_t id() const { return uniqueId; }

    static std::string translateFragment(std::string_view source);
    static std::string translateVertex(std::string_view source);
    static const std::string& defaultFragmentSource();
    static const std::string& defaultVertexSource();

private:
    void declareUniforms(std::string_view source);

    std::string fragmentSource;
    std::string vertexSource;
    std::string coreFragment;
    std::string coreVertex;
    std::deque<FlxShaderParameter> params;
    uint64_t uniqueId;
};

} // namespace flixel
