#include "display/FlxCamera.h"

namespace flixel {

std::vector<std::shared_ptr<FlxCamera>> FlxCamera::defaultCameras;

} // namespace flixel
