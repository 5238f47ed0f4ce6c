#pragma once

namespace flixel {

// How a camera keeps its target in view: LOCKON centres it; the others give it a dead zone
// to move in before the camera moves.
enum class FlxCameraFollowStyle { LOCKON, PLATFORMER, TOPDOWN, TOPDOWN_TIGHT, SCREEN_BY_SCREEN, NO_DEAD_ZONE };

} // namespace flixel
