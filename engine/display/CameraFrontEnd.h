#pragma once

#include <memory>
#include <vector>

#include "math/FlxColor.h"
#include "render/Renderer.h"

namespace flixel {

class FlxCamera;

// The camera list (FlxG::cameras). Cameras draw in list order; FlxG::camera is the first.
// Each frame: update(elapsed) after the state's update, lock() before the state draws,
// render(renderer) after it. Camera effects end on FlxG::preStateSwitch.
class CameraFrontEnd {
public:
    std::vector<std::shared_ptr<FlxCamera>> list;

    // Drops every camera and starts over with one: the given one, or a new default camera.
    // FlxG::camera and FlxCamera::defaultCameras become that camera.
    std::shared_ptr<FlxCamera> reset(std::shared_ptr<FlxCamera> newCamera = nullptr);
    // Appends a camera; with defaultDrawTarget it also joins FlxCamera::defaultCameras, so
    // objects with no cameras of their own draw on it too. Adding a listed camera does nothing.
    std::shared_ptr<FlxCamera> add(std::shared_ptr<FlxCamera> camera, bool defaultDrawTarget = true);
    // Takes a camera out of the list and the default cameras; a camera not listed is ignored.
    void remove(const std::shared_ptr<FlxCamera>& camera, bool destroy = true);

    // The main camera's background colour (black when there is no camera).
    FlxColor bgColor() const;
    void setBgColor(FlxColor color);

    void update(double elapsed);
    // Start of the draw: every camera empties its list and lays down its background.
    void lock();
    // Begins the renderer's frame with frameInfo, then submits each camera in list order
    // (background, quads, flash, fade). The caller draws what lies above the game, then ends
    // the renderer's frame.
    void render(Renderer& renderer);

    // The window, game area and letterboxed viewport of the coming frames; set by the game
    // object at start and on every resize.
    void setFrameInfo(const FrameInfo& info) { frame = info; }
    const FrameInfo& frameInfo() const { return frame; }

    // Ends every camera's flash, fade and shake without their callbacks.
    void stopFX();

private:
    void listenForSwitches();

    FrameInfo frame;
    bool listening = false;
};

} // namespace flixel
