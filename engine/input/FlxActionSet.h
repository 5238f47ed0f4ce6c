#pragma once

#include <memory>
#include <string>
#include <vector>

#include "input/FlxActionDigital.h"

namespace flixel {

// A named group of digital actions, one per player ("player0", "player1").
class FlxActionSet {
public:
    explicit FlxActionSet(std::string name = "") : name(std::move(name)) {}
    virtual ~FlxActionSet() = default;

    std::string name;
    bool active = true;
    // In the order added.
    std::vector<std::shared_ptr<FlxActionDigital>> digitalActions;

    // False when the action is null or already in the set.
    bool add(std::shared_ptr<FlxActionDigital> action);
    bool remove(const std::shared_ptr<FlxActionDigital>& action);
    // Refreshes every action's triggered flag.
    virtual void update();
};

} // namespace flixel
