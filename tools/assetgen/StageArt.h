/*
 * Declares the entry point that pairs an art context with a task pool.
 */
#pragma once

namespace assetgen {

struct ArtContext;
class TaskPool;

class StageArt {
public:
    static void addTasks(ArtContext& art, TaskPool& pool);
};

} // namespace assetgen
