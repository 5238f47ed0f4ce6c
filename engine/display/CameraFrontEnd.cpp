/*
 * Keeps the camera list in step with FlxG::camera and FlxCamera::defaultCameras, which are held
 * outside it, as cameras are reset, added or removed. The first reset() or add() also hooks
 * stopFX() to the state switch signal. The per-frame calls walk the list in order and pass over
 * null entries.
 */
#include "display/CameraFrontEnd.h"

#include <algorithm>

#include "app/FlxG.h"
#include "display/FlxCamera.h"

namespace flixel {

CameraFrontEnd FlxG::cameras;

void CameraFrontEnd::listenForSwitches() {
    // Subscribed on first use, not at static start-up: FlxG's signals live in another file.
    if (listening) return;
    // Without this flag each reset() or add() would subscribe one more handler.
    listening = true;
    FlxG::preStateSwitch.add([this] { stopFX(); });
}

std::shared_ptr<FlxCamera> CameraFrontEnd::reset(std::shared_ptr<FlxCamera> newCamera) {
    listenForSwitches();
    // The old list is moved out first, so a destroy() that reaches back here finds an empty list,
    // not the one being walked. newCamera survives even if it was listed before.
    auto old = std::move(list);
    list.clear();
    for (auto& cam : old)
        if (cam && cam != newCamera && !cam->isDestroyed()) cam->destroy();
    if (!newCamera) newCamera = std::make_shared<FlxCamera>();
    list.push_back(newCamera);
    FlxG::camera = newCamera;
    FlxCamera::defaultCameras = {newCamera};
    return newCamera;
}

std::shared_ptr<FlxCamera> CameraFrontEnd::add(std::shared_ptr<FlxCamera> camera, bool defaultDrawTarget) {
    listenForSwitches();
    if (!camera) return camera;
    if (std::find(list.begin(), list.end(), camera) != list.end()) return camera;
    list.push_back(camera);
    if (!FlxG::camera) FlxG::camera = camera;
    if (defaultDrawTarget &&
        std::find(FlxCamera::defaultCameras.begin(), FlxCamera::defaultCameras.end(), camera) ==
            FlxCamera::defaultCameras.end())
        FlxCamera::defaultCameras.push_back(camera);
    return camera;
}

void CameraFrontEnd::remove(const std::shared_ptr<FlxCamera>& camera, bool destroy) {
    auto it = std::find(list.begin(), list.end(), camera);
    if (!camera || it == list.end()) return;
    // camera may refer to an element of list or to FlxG::camera itself, both changed below; this
    // copy keeps the pointer valid until destroy().
    auto keep = camera;
    list.erase(it);
    auto& defaults = FlxCamera::defaultCameras;
    defaults.erase(std::remove(defaults.begin(), defaults.end(), keep), defaults.end());
    if (FlxG::camera == keep) FlxG::camera = list.empty() ? nullptr : list.front();
    if (destroy) keep->destroy();
}

FlxColor CameraFrontEnd::bgColor() const { return FlxG::camera ? FlxG::camera->bgColor : FlxColor(FlxColor::BLACK); }

void CameraFrontEnd::setBgColor(FlxColor color) {
    if (FlxG::camera) FlxG::camera->bgColor = color;
}

void CameraFrontEnd::update(double elapsed) {
    // The index and the copied pointer hold up when a camera's update adds or removes cameras;
    // range iterators would not.
    for (size_t i = 0; i < list.size(); ++i) {
        auto cam = list[i];
        if (cam && cam->canUpdate()) cam->update(elapsed);
    }
}

void CameraFrontEnd::lock() {
    for (auto& cam : list)
        if (cam) cam->beginDraw();
}

void CameraFrontEnd::render(Renderer& renderer) {
    renderer.beginFrame(frame);
    for (auto& cam : list)
        if (cam) cam->render(renderer);
}

void CameraFrontEnd::stopFX() {
    for (auto& cam : list)
        if (cam) cam->stopFX();
}

} // namespace flixel
