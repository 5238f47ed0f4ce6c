#pragma once

#include <cstddef>
#include <vector>

#include "render/Renderer.h"

namespace flixel {

// One camera's draw list for a frame: quads in submission order, grouped into runs that share
// a DrawState. Each run is one draw call; a change of texture, blend, shader, smoothing or
// scissor starts a new run, and so does a full run. The vectors keep their capacity across
// frames, so a steady frame allocates nothing.
class DrawBatcher {
public:
    // Quads one run may hold (four vertices each, so 16-bit indices suffice).
    static constexpr size_t MAX_QUADS_PER_RUN = 16384;
    // Room made on the first quad.
    static constexpr size_t FIRST_QUADS = 1024;
    static constexpr size_t FIRST_RUNS = 256;

    struct Run {
        DrawState state;
        size_t firstQuad = 0;
        size_t quadCount = 0;
    };

    // Forgets the quads, keeps the memory.
    void clear();
    // Room for one quad of the given state (top-left, top-right, bottom-right, bottom-left),
    // for the caller to fill.
    Vertex* pushQuad(const DrawState& state);
    // Issues one renderer call per run, in order.
    void submit(Renderer& renderer) const;

    size_t runCount() const { return runs.size(); }
    size_t quadCount() const { return used / 4; }
    const std::vector<Run>& runList() const { return runs; }
    // quadCount() * 4 vertices.
    const Vertex* vertexData() const { return vertices.data(); }

private:
    // Grown, never shrunk; only the first `used` entries belong to this frame.
    std::vector<Vertex> vertices;
    size_t used = 0;
    std::vector<Run> runs;
};

} // namespace flixel
