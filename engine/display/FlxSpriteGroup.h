#pragma once

#include "display/FlxTypedSpriteGroup.h"

namespace flixel {

using FlxSpriteGroup = FlxTypedSpriteGroup<FlxSprite>;

} // namespace flixel
