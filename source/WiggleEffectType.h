#pragma once

// The wiggle effect's distortion modes; the shader takes each as its position in this list.
enum class WiggleEffectType { DREAMY, WAVY, HEAT_WAVE_HORIZONTAL, HEAT_WAVE_VERTICAL, FLAG };
