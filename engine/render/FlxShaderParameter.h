#pragma once

#include <string>
#include <vector>

namespace flixel {

// One uniform of a sprite shader. The game sets it as `shader.param("uTime").value = {0.5}`;
// an empty value (never set) reads 0 in the program.
struct FlxShaderParameter {
    std::string name;
    // The GLSL type as declared ("float", "int", "bool", "vec2", "ivec3", ...).
    std::string type = "float";
    // 1 for scalars, 2 to 4 for vectors.
    int components = 1;
    // Set through the integer uniform calls (int, bool and their vectors).
    bool integer = false;
    std::vector<double> value;
};

} // namespace flixel
