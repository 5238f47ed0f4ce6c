#pragma once

#include <memory>

#include "WiggleEffectType.h"
#include "WiggleShader.h"

// Owns one wiggle shader, mirrors its settings into the shader's uniforms and advances its
// time. Only the time starts set ([0]); the other uniforms stay unset until their setter runs.
class WiggleEffect {
public:
    WiggleEffect();

    // The shader to give to sprites.
    std::shared_ptr<WiggleShader> shader;

    WiggleEffectType effectType = WiggleEffectType::DREAMY;
    double waveSpeed = 0;
    double waveFrequency = 0;
    // In texture coordinates.
    double waveAmplitude = 0;

    // Writes the mode's position in the list; -1 for a value that is none of them.
    WiggleEffectType set_effectType(WiggleEffectType value);
    double set_waveSpeed(double v);
    double set_waveFrequency(double v);
    double set_waveAmplitude(double v);

    // Adds to the time, in whatever unit the caller counts.
    void update(double elapsed);

private:
    // Stores a setting and writes it into its uniform.
    static double mirror(double& field, flixel::FlxShaderParameter& uniform, double v);
};
