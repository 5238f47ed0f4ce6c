#pragma once

#include <cstddef>

#include "render/Renderer.h"

namespace flixel {

// How many pixels a batch of quads makes the GPU shade: the area of each quad clipped to its
// scissor rectangle (the whole game area when the scissor is empty), summed. A fill-rate bound
// renderer spends its frame on this number, not on draw calls.
class ShadedPixels {
public:
    static double ofQuads(const DrawState& state, const Vertex* vertices, size_t quadCount, int gameWidth,
                          int gameHeight);
    // One quad (four corners in order) clipped to a rectangle.
    static double clippedArea(const Vertex* quad, double left, double top, double right, double bottom);
};

} // namespace flixel
