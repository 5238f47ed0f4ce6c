#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace flixel {

class FlxBasic;
class FlxTimer;

// Blinks an object by toggling its visible flag on a global timer (so it ends with the screen).
class FlxFlicker : public std::enable_shared_from_this<FlxFlicker> {
public:
    using Callback = std::function<void(FlxFlicker&)>;

    // Toggles the object's visibility every `interval` seconds for `duration` seconds, then
    // leaves it at endVisibility and calls completionCallback; progressCallback runs on every
    // toggle. An object already flickering restarts only with forceRestart; otherwise the
    // running flicker is returned unchanged.
    static std::shared_ptr<FlxFlicker> flicker(const std::shared_ptr<FlxBasic>& object,
                                               double duration = 1, double interval = 0.04,
                                               bool endVisibility = true, bool forceRestart = true,
                                               Callback completionCallback = {},
                                               Callback progressCallback = {});
    static bool isFlickering(const FlxBasic* object);
    // Stops the object's flicker, leaving it at that flicker's endVisibility.
    static void stopFlickering(const FlxBasic* object);

    ~FlxFlicker();
    FlxFlicker(const FlxFlicker&) = delete;
    FlxFlicker& operator=(const FlxFlicker&) = delete;

    std::weak_ptr<FlxBasic> object;
    double duration = 1;
    double interval = 0.04;
    bool endVisibility = true;
    Callback completionCallback;
    Callback progressCallback;
    std::shared_ptr<FlxTimer> timer;

    // Ends early at endVisibility; the completion callback does not run.
    void stop();

private:
    FlxFlicker() = default;
    void tick(FlxTimer& t);
    void unregister();

    static std::vector<std::shared_ptr<FlxFlicker>>& registry();
    static std::shared_ptr<FlxFlicker> find(const FlxBasic* object);

    const FlxBasic* key = nullptr;
};

} // namespace flixel
