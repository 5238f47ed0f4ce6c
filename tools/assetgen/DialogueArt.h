/*
 * Declares the entry point that queues the dialogue art tasks.
 */
#pragma once

namespace assetgen {

struct ArtContext;
class TaskPool;

class DialogueArt {
public:
    static void addTasks(ArtContext& art, TaskPool& pool);
};

} // namespace assetgen
