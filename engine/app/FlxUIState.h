#pragma once

#include <any>
#include <string>
#include <vector>

#include "app/FlxTransitionableState.h"

namespace flixel {

class FlxBasic;

// A transitionable screen that hears its UI widgets: each widget event arrives at getEvent.
class FlxUIState : public FlxTransitionableState {
public:
    using FlxTransitionableState::FlxTransitionableState;

    // id names the event (for example a stepper's change), sender is the widget, data and
    // params carry whatever the widget sends.
    virtual void getEvent(const std::string& id, FlxBasic* sender, const std::any& data,
                          const std::vector<std::any>& params);

    // Hands a widget event to the current screen when it is a FlxUIState; false otherwise.
    static bool sendEvent(const std::string& id, FlxBasic* sender, const std::any& data = {},
                          const std::vector<std::any>& params = {});
};

} // namespace flixel
