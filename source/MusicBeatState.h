#pragma once

#include <array>
#include <cstdint>

#include "app/FlxUIState.h"

class Controls;

// Base of every screen: turns the song clock into steps and beats and calls stepHit and
// beatHit; keeps the FPS counter's rainbow and the saved frame-rate cap on every screen.
class MusicBeatState : public flixel::FlxUIState {
public:
    explicit MusicBeatState(std::shared_ptr<flixel::TransitionData> transIn = nullptr,
                            std::shared_ptr<flixel::TransitionData> transOut = nullptr);

    static int currentColor;

    void create() override;
    void update(double elapsed) override;
    virtual void stepHit();
    virtual void beatHit();
    void updateCurStep();
    void updateBeat();

    // Player 1's actions, looked up on every access.
    Controls& controls() const;

    int curStep = 0;
    int curBeat = 0;

protected:
    static constexpr std::array<uint32_t, 7> array = {0xFF9400D3, 0xFF4B0082, 0xFF0000FF, 0xFF00FF00,
                                                      0xFFFFFF00, 0xFFFF7F00, 0xFFFF0000};
    int skippedFrames = 0;
};
