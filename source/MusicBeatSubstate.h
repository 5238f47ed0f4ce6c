#pragma once

#include "app/FlxSubState.h"

class Controls;

// Base of the overlays: steps counted from the tempo change strictly before the position.
class MusicBeatSubstate : public flixel::FlxSubState {
public:
    MusicBeatSubstate();

    void update(double elapsed) override;
    virtual void beatHit();
    // Not overridable: calls beatHit on every fourth step.
    void stepHit();
    void updateCurStep();

    Controls& controls() const;

    int curStep = 0;
    int curBeat = 0;
};
