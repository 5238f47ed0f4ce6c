#include "render/DrawBatcher.h"

#include <algorithm>

namespace flixel {

void DrawBatcher::clear() {
    used = 0;
    runs.clear();
}

Vertex* DrawBatcher::pushQuad(const DrawState& state) {
    const size_t quad = used / 4;
    // A play screen's busiest frames fit from the first one: the lists do not grow in play.
    if (runs.capacity() == 0) runs.reserve(FIRST_RUNS);
    if (runs.empty() || runs.back().quadCount >= MAX_QUADS_PER_RUN || !(runs.back().state == state))
        runs.push_back({state, quad, 0});
    ++runs.back().quadCount;
    if (used + 4 > vertices.size()) vertices.resize(std::max<size_t>(vertices.size() * 2, FIRST_QUADS * 4));
    used += 4;
    return &vertices[quad * 4];
}

void DrawBatcher::submit(Renderer& renderer) const {
    for (const Run& run : runs) renderer.drawQuads(run.state, &vertices[run.firstQuad * 4], run.quadCount);
}

} // namespace flixel
