#pragma once

#include "app/DisplayObjectContainer.h"

namespace flixel {

// A plain display-list container (the root clip, the game's main object).
class Sprite : public DisplayObjectContainer {};

} // namespace flixel
