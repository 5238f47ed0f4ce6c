/*
 * Declares the entry point that queues the note skins' drawing tasks.
 */
#pragma once

namespace assetgen {

struct ArtContext;
class TaskPool;

class NoteArt {
public:
    static void addTasks(ArtContext& art, TaskPool& pool);
};

} // namespace assetgen
