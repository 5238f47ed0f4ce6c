#pragma once

// The wave-distortion effect's controller. For now it only keeps the effect's time; no shader
// is attached to any sprite yet.
class WiggleEffect {
public:
    WiggleEffect() = default;

    // The time the distortion would be drawn at, in whatever unit the caller advances it by.
    double uTime = 0;

    void update(double elapsed);
};
