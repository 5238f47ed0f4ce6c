#pragma once

#include "render/Renderer.h"

namespace flixel {

// What a display object needs to draw itself: the renderer, this frame's layout, and its
// place on the stage. Display objects are laid out in stage (window) pixels; the renderer
// takes game-area pixels, so toGame maps one onto the other through the letterboxed viewport.
struct DisplayRenderContext {
    Renderer* renderer = nullptr;
    FrameInfo frame;
    // Local to stage pixels: stage = local * scale + offset.
    double offsetX = 0;
    double offsetY = 0;
    double scaleX = 1;
    double scaleY = 1;
    double alpha = 1;

    // Stage pixels to game-area pixels.
    void stageToGame(double sx, double sy, double& gx, double& gy) const {
        double kx = frame.viewportWidth > 0 ? static_cast<double>(frame.gameWidth) / frame.viewportWidth : 1;
        double ky = frame.viewportHeight > 0 ? static_cast<double>(frame.gameHeight) / frame.viewportHeight : 1;
        gx = (sx - frame.viewportX) * kx;
        gy = (sy - frame.viewportY) * ky;
    }
    // A local point of the object being drawn to game-area pixels.
    void toGame(double lx, double ly, double& gx, double& gy) const {
        stageToGame(lx * scaleX + offsetX, ly * scaleY + offsetY, gx, gy);
    }
    // The scissor that keeps display-list drawing inside the game area.
    void fullScissor(DrawState& state) const {
        state.scissorX = 0;
        state.scissorY = 0;
        state.scissorWidth = frame.gameWidth;
        state.scissorHeight = frame.gameHeight;
    }
};

} // namespace flixel
