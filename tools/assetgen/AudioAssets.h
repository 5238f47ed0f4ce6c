#pragma once

namespace assetgen {

class OutputTree;
class TaskPool;

// Queues the song audio, charts, menu music and sounds.
class AudioAssets {
public:
    static void addSongTasks(OutputTree& out, TaskPool& pool);
    static void addChartTasks(OutputTree& out, TaskPool& pool);
    static void addMusicTasks(OutputTree& out, TaskPool& pool);
    static void addSoundTasks(OutputTree& out, TaskPool& pool);
};

} // namespace assetgen
