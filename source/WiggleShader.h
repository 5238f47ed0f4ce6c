#pragma once

#include "render/FlxGraphicsShader.h"

// A sine-wave distortion of a sprite's texture coordinates (the modes of WiggleEffectType),
// sampling the bitmap directly: the sprite's alpha and tint do not apply. Each uniform is a
// parameter whose value is one number; one never set reads 0.
class WiggleShader : public flixel::FlxGraphicsShader {
public:
    WiggleShader();

    // Declared, and not used by the program.
    flixel::FlxShaderParameter& tx;
    flixel::FlxShaderParameter& uTime;
    flixel::FlxShaderParameter& effectType;
    flixel::FlxShaderParameter& uSpeed;
    flixel::FlxShaderParameter& uFrequency;
    flixel::FlxShaderParameter& uWaveAmplitude;

    static const char* const FRAGMENT_SOURCE;
};
