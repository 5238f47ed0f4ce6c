#include "MP4Handler.h"

#include "LoadingState.h"
#include "app/FlxG.h"
#include "sound/FlxSound.h"
#include "util/FlxTimer.h"
#include "util/Log.h"

using flixel::FlxG;

std::shared_ptr<flixel::FlxState> MP4Handler::finishCallback;

MP4Handler::MP4Handler() {
    FlxG::autoPause = false;
    if (FlxG::sound.music) FlxG::sound.music->stop();
}

void MP4Handler::playMP4(const std::string& path, std::shared_ptr<flixel::FlxState> callback,
                         std::shared_ptr<flixel::FlxSprite> outputTo, bool /*repeat*/, bool /*isWindow*/,
                         bool /*isFullscreen*/) {
    finishCallback = std::move(callback);
    if (outputTo) sprite = std::move(outputTo);
    FLX_TRACE("Video playback is not available yet, skipping " + path);
    FLX_TRACE("Video Finished");
    if (!finishCallback) return;
    flixel::FlxTimer::create()->start(0.3, [](flixel::FlxTimer&) {
        if (finishCallback) FlxG::switchState(LoadingState::getNextState(finishCallback, false));
    });
}
