#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "assets/Assets.h"

namespace flixel {

// Decodes images ahead of need on a few worker threads (stb_image decodes separate images
// safely in parallel); the main thread takes the pixels when a screen asks for the image and
// uploads them itself. Prefetches belong to the screen they were made on: what the next screen
// has not taken by the switch after it is dropped.
class ImageDecodePool {
public:
    explicit ImageDecodePool(unsigned workers = defaultWorkers());
    ~ImageDecodePool();
    ImageDecodePool(const ImageDecodePool&) = delete;
    ImageDecodePool& operator=(const ImageDecodePool&) = delete;

    static unsigned defaultWorkers();

    // Queues the image of an asset id unless it is queued or decoded already (main thread).
    void prefetch(const std::string& id);
    // The decoded image of a prefetched id, waiting while a worker decodes it; one still queued
    // is decoded here at once. nullopt when the id was not prefetched. The entry is handed over.
    std::optional<Assets::DecodedImage> take(const std::string& id);
    // A screen switch: drops what was prefetched before the previous switch and was not taken.
    void nextScreen();
    // A decoded image handed over before a screen asks for it.
    struct Ready {
        std::string id;
        Assets::DecodedImage image;
    };
    // Hands over every image decoded since the last call; failed decodes stay, to be logged
    // when a screen asks for them (main thread).
    std::vector<Ready> takeDecoded();
    // Screen switches so far: an entry prefetched at generation g is dropped by the switch that
    // makes this g + 2.
    uint64_t currentGeneration() const;
    static bool keptAfterSwitch(uint64_t prefetchedAt, uint64_t now) { return prefetchedAt + 1 >= now; }
    // Drops every entry (queued ones are never decoded) and waits for the workers' current jobs.
    void clear();

    bool has(const std::string& id) const;
    // Whether the main thread is waiting in take() now (tests).
    bool someoneWaiting() const { return waiting.load(); }
    // Runs on the worker before each decode, with the asset's name (tests hold a decode there).
    std::function<void(const std::string&)> beforeDecode;
    // Entries queued or being decoded.
    size_t busy() const;
    // Images decoded by the workers since the start (tests, benchmarks).
    uint64_t decodedCount() const;

private:
    enum class Stage { QUEUED, DECODING, DONE, TAKEN };
    struct Entry {
        Assets::ImageSource source;
        Stage stage = Stage::QUEUED;
        Assets::DecodedImage image;
        uint64_t generation = 0;
    };

    void work();
    void startWorkers();

    mutable std::mutex mutex;
    std::condition_variable jobReady;
    std::condition_variable jobDone;
    std::unordered_map<std::string, std::shared_ptr<Entry>> entries;
    std::deque<std::shared_ptr<Entry>> queue;
    std::vector<std::thread> threads;
    unsigned workerCount;
    size_t decoding = 0;
    uint64_t generation = 0;
    uint64_t decoded = 0;
    bool stopping = false;
    std::atomic<bool> waiting{false};
};

} // namespace flixel
