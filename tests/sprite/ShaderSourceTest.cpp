/*
 * Feeds a fragment shader written in the framework's style to FlxGraphicsShader and checks the
 * parameters found in it and the core-profile source made from it. The source is compared as text
 * by searching for fragments, so no graphics context is created here.
 */
#include <gtest/gtest.h>

#include "render/FlxGraphicsShader.h"

namespace flixel::test {
namespace {

// Mixes the forms the parser has to tell apart: float, int and vec2 uniforms, two names in one
// declaration, an array and a varying.
const char* const WAVE = R"(#pragma header
uniform float uTime;
uniform int effectType;
uniform float uSpeed, uFrequency;
uniform vec2 uShift;
uniform float uValues[4];
varying vec2 extra;
void main() {
    vec2 uv = openfl_TextureCoordv;
    uv.x += sin(uv.y * uFrequency + uTime * uSpeed);
    gl_FragColor = texture2D(bitmap, uv);
}
)";

TEST(ShaderSource, UniformsBecomeParametersThatStartUnset) {
    FlxGraphicsShader shader(WAVE);
    ASSERT_NE(shader.findParam("uTime"), nullptr);
    // An empty value list marks a parameter that has not been set.
    EXPECT_TRUE(shader.findParam("uTime")->value.empty());
    EXPECT_TRUE(shader.findParam("effectType")->integer);
    EXPECT_NE(shader.findParam("uFrequency"), nullptr);
    EXPECT_EQ(shader.findParam("uShift")->components, 2);
    // Arrays and the standard header's names are not parameters.
    EXPECT_EQ(shader.findParam("uValues"), nullptr);
    EXPECT_EQ(shader.findParam("bitmap"), nullptr);

    FlxShaderParameter& time = shader.param("uTime");
    time.value = {0.5};
    // param() returns a reference to the stored parameter, so a value written through it is
    // visible to findParam().
    EXPECT_EQ(&shader.param("uTime"), &time);
    EXPECT_DOUBLE_EQ(shader.findParam("uTime")->value[0], 0.5);
}

TEST(ShaderSource, FrameworkStyleIsTranslatedToCoreProfile) {
    FlxGraphicsShader shader(WAVE);
    const std::string& core = shader.coreFragmentSource();
    // rfind with position 0 matches at the very start or not at all, which makes this a "begins
    // with" test.
    EXPECT_EQ(core.rfind("#version 330 core\n", 0), 0u);
    EXPECT_EQ(core.find("#pragma"), std::string::npos);
    EXPECT_EQ(core.find("gl_FragColor"), std::string::npos);
    EXPECT_EQ(core.find("texture2D(bitmap, uv)"), std::string::npos);
    EXPECT_NE(core.find("in vec2 extra;"), std::string::npos);
    EXPECT_NE(core.find("uniform sampler2D bitmap;"), std::string::npos);
    EXPECT_NE(core.find("openfl_FragColor = texture(bitmap, uv);"), std::string::npos);
    // Only whole words change.
    EXPECT_NE(core.find("flixel_texture2D"), std::string::npos);
}

TEST(ShaderSource, EachShaderHasItsOwnId) {
    FlxShader a, b;
    EXPECT_NE(a.id(), b.id());
    // A shader built without source uses the default one; a and b differ in id even so.
    EXPECT_EQ(a.coreFragmentSource(), FlxShader::defaultFragmentSource());
}

} // namespace
} // namespace flixel::test
