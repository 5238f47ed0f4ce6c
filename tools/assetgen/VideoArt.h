/*
 * Queues the transition video as a pool job; nothing renders until the pool runs.
 */
#pragma once

namespace assetgen {

struct ArtContext;
class TaskPool;

class VideoArt {
public:
    static void addTasks(ArtContext& art, TaskPool& pool);
};

} // namespace assetgen
