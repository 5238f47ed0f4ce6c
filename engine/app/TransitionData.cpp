/*
 * Stores a transition's settings unchecked; TransitionEffect treats a negative duration as zero
 * and tile sizes below 1 as 1.
 */
#include "app/TransitionData.h"

namespace flixel {

TransitionData::TransitionData(TransitionType type, FlxColor color, double duration, FlxPoint direction,
                               TileData tileData, FlxRect region)
    : type(type), color(color), duration(duration), direction(direction), tileData(std::move(tileData)),
      region(region) {}

} // namespace flixel
