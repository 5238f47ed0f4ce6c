#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tween/FlxTween.h"

namespace flixel {

// Moves named numeric properties of an object to target values.
class VarTween : public FlxTween {
public:
    VarTween(const std::shared_ptr<FlxBasic>& target, const TweenProperties& values,
             double duration, const TweenOptions& options);

    bool isTweenOf(const FlxBasic* object, std::string_view field = {}) const override;

protected:
    bool begin() override;
    bool apply() override;

private:
    struct Property {
        std::string name;
        double end = 0;
        double start = 0;
        // The target answered for this name when the tween started.
        bool valid = false;
    };

    std::weak_ptr<FlxBasic> target;
    // For isTweenOf; never dereferenced.
    const FlxBasic* targetKey;
    std::vector<Property> properties;
};

} // namespace flixel
