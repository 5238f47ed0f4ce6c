/*
 * Declares one static entry point that receives the art context and task pool by reference.
 */
#pragma once

namespace assetgen {

struct ArtContext;
class TaskPool;

class CharacterArt {
public:
    static void addTasks(ArtContext& art, TaskPool& pool);
};

} // namespace assetgen
