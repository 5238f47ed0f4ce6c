#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/TransitionData.h"
#include "render/Renderer.h"

namespace flixel {

class FlxGraphic;

// A screen transition running on frame time: IN uncovers the screen, OUT covers it. It is
// drawn over the whole game, above every camera. An OUT that has finished keeps the screen
// covered until its screen goes away, so the old screen never shows again after the fade.
class TransitionEffect {
public:
    enum class Mode { IN, OUT };

    // startProgress (0..1) lets an OUT pick up where an interrupted IN left the cover.
    void start(std::shared_ptr<TransitionData> data, Mode mode, std::function<void()> onFinish,
               double startProgress = 0);
    void stop();
    // Advances the clock; calls onFinish once, on the update that reaches the duration.
    void update(double elapsed);

    bool running() const { return data && !done; }
    bool finished() const { return data && done; }
    // Whether draw shows anything.
    bool covering() const { return data && (!done || mode == Mode::OUT); }
    Mode currentMode() const { return mode; }
    // 0 at the start, 1 at the end.
    double progress() const;
    const TransitionData* transition() const { return data.get(); }

    // How much of the cover lies at a game-area point, 0..1.
    double coverAt(double gx, double gy, int gameWidth, int gameHeight) const;

    void draw(Renderer& renderer, int gameWidth, int gameHeight);

private:
    struct Sweep {
        // Axis 0 = x, 1 = y, -1 = none (a plain fade).
        int axis = -1;
        int sign = 1;
        double start = 0;
        double length = 0;
        double band = 0;
    };
    FlxRect regionFor(int gameWidth, int gameHeight) const;
    Sweep sweepFor(const FlxRect& region) const;
    // Cover at distance d along the sweep (from the side the sweep leaves).
    double coverAlong(const Sweep& sweep, double d) const;
    void drawFade(Renderer& renderer, const FlxRect& region, const DrawState& state);
    void drawTiles(Renderer& renderer, const FlxRect& region, DrawState state);
    uint32_t vertexColor(double cover) const;

    std::shared_ptr<TransitionData> data;
    Mode mode = Mode::IN;
    double time = 0;
    bool done = false;
    std::function<void()> onFinish;
    std::shared_ptr<FlxGraphic> tile;
    // Kept across frames so a running transition allocates nothing.
    std::vector<Vertex> quads;
    std::vector<Vertex> tileQuads;
};

} // namespace flixel
