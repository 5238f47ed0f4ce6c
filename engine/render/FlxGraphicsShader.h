#pragma once

#include "render/FlxShader.h"

namespace flixel {

// The base of the game's sprite shaders: a framework-style fragment program over the default
// vertex program. A subclass keeps references to its uniforms:
//     FlxShaderParameter& uTime = param("uTime");
class FlxGraphicsShader : public FlxShader {
public:
    explicit FlxGraphicsShader(std::string_view fragmentSource, std::string_view vertexSource = "")
        : FlxShader(fragmentSource, vertexSource) {}
};

} // namespace flixel
