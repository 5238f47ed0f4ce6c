/*
 * Holds the GLSL source of the distortion and binds a parameter to each uniform it declares. For
 * every pixel the shader moves the texture coordinate by a sine of position and time, then samples
 * the bitmap there.
 */
#include "WiggleShader.h"

// With DREAMY, an amplitude of 0.1 and a sine of 1, a pixel at x 0.5 samples x 0.6. FLAG computes
// both offsets before adding either, so neither feeds the other. An effectType outside 0 to 4
// returns the point unchanged.
const char* const WiggleShader::FRAGMENT_SOURCE = R"(#pragma header
uniform float tx;
uniform float uTime;

const int EFFECT_TYPE_DREAMY = 0;
const int EFFECT_TYPE_WAVY = 1;
const int EFFECT_TYPE_HEAT_WAVE_HORIZONTAL = 2;
const int EFFECT_TYPE_HEAT_WAVE_VERTICAL = 3;
const int EFFECT_TYPE_FLAG = 4;

uniform int effectType;
// How fast the waves move over time.
uniform float uSpeed;
// Number of waves.
uniform float uFrequency;
// How far a pixel moves, in texture coordinates.
uniform float uWaveAmplitude;

vec2 sineWave(vec2 pt) {
    float x = pt.x;
    float y = pt.y;
    float phase = uTime * uSpeed;
    if (effectType == EFFECT_TYPE_DREAMY) {
        x += sin(y * uFrequency + phase) * uWaveAmplitude;
    } else if (effectType == EFFECT_TYPE_WAVY) {
        y += sin(x * uFrequency + phase) * uWaveAmplitude;
    } else if (effectType == EFFECT_TYPE_HEAT_WAVE_HORIZONTAL) {
        x += sin(x * uFrequency + phase) * uWaveAmplitude;
    } else if (effectType == EFFECT_TYPE_HEAT_WAVE_VERTICAL) {
        y += sin(y * uFrequency + phase) * uWaveAmplitude;
    } else if (effectType == EFFECT_TYPE_FLAG) {
        float dx = sin(x * uFrequency + 5.0 * y + phase) * uWaveAmplitude;
        float dy = sin(y * uFrequency + 10.0 * x + phase) * uWaveAmplitude;
        x += dx;
        y += dy;
    }
    return vec2(x, y);
}

void main() {
    gl_FragColor = texture2D(bitmap, sineWave(openfl_TextureCoordv));
}
)";

// The base is built from the source first, then each reference is bound by name; the strings must
// match the uniform names in the source.
WiggleShader::WiggleShader()
    : flixel::FlxGraphicsShader(FRAGMENT_SOURCE), tx(param("tx")), uTime(param("uTime")),
      effectType(param("effectType")), uSpeed(param("uSpeed")), uFrequency(param("uFrequency")),
      uWaveAmplitude(param("uWaveAmplitude")) {
    name = "WiggleShader";
}
