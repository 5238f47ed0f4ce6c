/*
 * Routes widget events to whichever screen is current at the moment of the call. The base getEvent
 * ignores them, so true from sendEvent means delivered, not handled.
 */
#include "app/FlxUIState.h"

#include "app/FlxG.h"

namespace flixel {

void FlxUIState::getEvent(const std::string&, FlxBasic*, const std::any&, const std::vector<std::any>&) {}

bool FlxUIState::sendEvent(const std::string& id, FlxBasic* sender, const std::any& data,
                           const std::vector<std::any>& params) {
    auto* state = dynamic_cast<FlxUIState*>(FlxG::state());
    if (!state) return false;
    state->getEvent(id, sender, data, params);
    return true;
}

} // namespace flixel
