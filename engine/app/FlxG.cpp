#include "app/FlxG.h"

namespace flixel {

int FlxG::width = 1280;
int FlxG::height = 720;
double FlxG::elapsed = 0;
double FlxG::maxElapsed = 0.1;
double FlxG::timeScale = 1;
bool FlxG::autoPause = true;
FlxRect FlxG::worldBounds;
FlxGame* FlxG::game = nullptr;
Platform* FlxG::platform = nullptr;
std::shared_ptr<FlxCamera> FlxG::camera;
FlxSignal FlxG::preStateSwitch;
FlxSignal FlxG::postStateSwitch;
FlxSignal FlxG::preUpdate;
FlxSignal FlxG::postUpdate;

// Placeholders until their modules define them in their own files.
CameraFrontEnd FlxG::cameras;
BitmapFrontEnd FlxG::bitmap;
SoundFrontEnd FlxG::sound;
FlxKeyboard FlxG::keys;
FlxMouse FlxG::mouse;
FlxGamepadManager FlxG::gamepads;
FlxSave FlxG::save;
FlxRandom FlxG::random;

} // namespace flixel
