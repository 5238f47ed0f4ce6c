#pragma once

#include "app/FlxG.h"
#include "platform/Platform.h"
#include "render/Renderer.h"

namespace support {

// A game area that fills its window.
inline flixel::FrameInfo fullWindowFrame(int width, int height) {
    flixel::FrameInfo frame;
    frame.windowWidth = frame.gameWidth = frame.viewportWidth = width;
    frame.windowHeight = frame.gameHeight = frame.viewportHeight = height;
    return frame;
}

// Draws through the platform's renderer into the frame's game area, under one default camera.
inline void setUpGraphics(flixel::Platform& platform, const flixel::FrameInfo& frame) {
    flixel::FlxG::platform = &platform;
    flixel::FlxG::width = frame.gameWidth;
    flixel::FlxG::height = frame.gameHeight;
    flixel::FlxG::cameras.setFrameInfo(frame);
    flixel::FlxG::cameras.reset();
}

} // namespace support
