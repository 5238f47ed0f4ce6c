/*
 * Keeps each setting twice, as a plain field and as a one-number uniform of the shared shader, so
 * the setters must be used: writing a field directly leaves the picture unchanged.
 */
#include "WiggleEffect.h"

WiggleEffect::WiggleEffect() : shader(std::make_shared<WiggleShader>()) { shader->uTime.value = {0}; }

WiggleEffectType WiggleEffect::set_effectType(WiggleEffectType value) {
    effectType = value;
    const int n = static_cast<int>(value);
    // WAVY writes 1.0; a cast value such as 7 writes -1.0, which matches no branch in the shader,
    // so the picture is drawn undistorted.
    const bool known = n >= static_cast<int>(WiggleEffectType::DREAMY) && n <= static_cast<int>(WiggleEffectType::FLAG);
    shader->effectType.value = {known ? static_cast<double>(n) : -1.0};
    return value;
}

double WiggleEffect::set_waveSpeed(double v) { return mirror(waveSpeed, shader->uSpeed, v); }

double WiggleEffect::set_waveFrequency(double v) { return mirror(waveFrequency, shader->uFrequency, v); }

double WiggleEffect::set_waveAmplitude(double v) { return mirror(waveAmplitude, shader->uWaveAmplitude, v); }

double WiggleEffect::mirror(double& field, flixel::FlxShaderParameter& uniform, double v) {
    field = v;
    uniform.value = {v};
    return v;
}

void WiggleEffect::update(double elapsed) {
    std::vector<double>& time = shader->uTime.value;
    // An emptied value list restarts from 0, as indexing it would be undefined.
    if (time.empty()) time.push_back(0);
    time[0] += elapsed;
}
