#pragma once

#include <memory>

#include "app/FlxState.h"

// The screen switch that starts or leaves a song: sets the asset level from the story week.
class LoadingState {
public:
    static std::shared_ptr<flixel::FlxState> getNextState(std::shared_ptr<flixel::FlxState> target,
                                                          bool stopMusic = false);
    static void loadAndSwitchState(std::shared_ptr<flixel::FlxState> target, bool stopMusic = false);
};
