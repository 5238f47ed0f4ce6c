/*
 * Builds the stage and its root clip during static initialisation and reads the program's
 * millisecond clock.
 */
#include "app/Lib.h"

#include <chrono>

#include "app/FlxG.h"
#include "platform/Platform.h"

namespace flixel {

namespace {
std::shared_ptr<Sprite> makeRoot(Stage& stage) {
    auto root = std::make_shared<Sprite>();
    root->name = "root";
    stage.addChild(root);
    return root;
}
const auto processStart = std::chrono::steady_clock::now();
} // namespace

// Must stay above current, whose initialiser dereferences it; statics in one file are initialised
// in order of definition.
std::shared_ptr<Stage>& Lib::stageRoot = *new std::shared_ptr<Stage>(std::make_shared<Stage>());
std::shared_ptr<Sprite>& Lib::current = *new std::shared_ptr<Sprite>(makeRoot(*Lib::stageRoot));

int Lib::getTimer() {
    if (FlxG::platform) return static_cast<int>(FlxG::platform->ticksMs());
    // With no platform, time counts from this file's static initialisation.
    auto since = std::chrono::steady_clock::now() - processStart;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

} // namespace flixel
