/*
 * Runs image decodes on worker threads and hands the results to the main thread. An Entry is
 * shared by the entries map, which finds it by id, and the queue, which feeds work(); its stage
 * tells each side whether the other has claimed it. One mutex guards the maps, stages and
 * counters, and is let go during a decode. jobReady wakes workers for new jobs or shutdown, while
 * jobDone wakes take() and clear() when a decode ends.
 */
#include "assets/ImageDecodePool.h"

#include <algorithm>

namespace flixel {

unsigned ImageDecodePool::defaultWorkers() {
    // Leave a core to the main thread, the mixer and the driver; a few decodes at once suffice.
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency() may return 0 when unknown, which gives one worker. Two cores also
    // give 1, four give 3, and sixteen still give 3.
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
}

ImageDecodePool::ImageDecodePool(unsigned workers) : workerCount(std::max(workers, 1u)) {}

ImageDecodePool::~ImageDecodePool() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        queue.clear();
    }
    // Workers finish the decode they are in, then see stopping and return. The joins run without
    // the mutex, because such a worker must lock it again to store its result.
    jobReady.notify_all();
    for (std::thread& t : threads) t.join();
}

void ImageDecodePool::startWorkers() {
    // Called with the mutex held. Threads start with the first queued job, so a pool that is never
    // used creates none.
    if (!threads.empty()) return;
    threads.reserve(workerCount);
    for (unsigned i = 0; i < workerCount; ++i) threads.emplace_back([this] { work(); });
}

void ImageDecodePool::prefetch(const std::string& id) {
    if (id.empty()) return;
    // Resolved here: the asset libraries belong to the main thread.
    Assets::ImageSource source = Assets::imageSource(id);
    {
        std::lock_guard lock(mutex);
        if (stopping) return;
        auto& slot = entries[id];
        // Any entry still in the map counts, a failed decode included, so it is not queued twice.
        if (slot) {
            // Wanted again: it belongs to this screen now.
            slot->generation = generation;
            return;
        }
        slot = std::make_shared<Entry>();
        slot->source = std::move(source);
        slot->generation = generation;
        queue.push_back(slot);
        startWorkers();
    }
    jobReady.notify_one();
}

void ImageDecodePool::work() {
    std::unique_lock lock(mutex);
    for (;;) {
        jobReady.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping) return;
        std::shared_ptr<Entry> entry = std::move(queue.front());
        queue.pop_front();
        // Taken by the main thread, or dropped, while it waited in the queue.
        if (entry->stage != Stage::QUEUED) continue;
        entry->stage = Stage::DECODING;
        ++decoding;
        // Other calls can proceed during the decode. The local shared_ptr keeps the entry alive
        // even if the map drops it meanwhile.
        lock.unlock();
        if (beforeDecode) beforeDecode(entry->source.name);
        Assets::DecodedImage image = Assets::decodeImage(entry->source);
        lock.lock();
        entry->image = std::move(image);
        entry->stage = Stage::DONE;
        --decoding;
        ++decoded;
        // All waiters are woken, since take() and clear() wait on this one condition variable for
        // different things.
        jobDone.notify_all();
    }
}

std::optional<Assets::DecodedImage> ImageDecodePool::take(const std::string& id) {
    std::unique_lock lock(mutex);
    auto it = entries.find(id);
    if (it == entries.end()) return std::nullopt;
    std::shared_ptr<Entry> entry = it->second;
    // Erased before any wait, so a later prefetch of the id starts a new entry; the local pointer
    // keeps this one.
    entries.erase(it);
    if (entry->stage == Stage::QUEUED) {
        // Needed now: decoding it here beats waiting for a worker to reach it.
        entry->stage = Stage::TAKEN;
        lock.unlock();
        return Assets::decodeImage(entry->source);
    }
    waiting = entry->stage != Stage::DONE;
    // Returns at once if the image is DONE already. A failed decode also reaches DONE, so the wait
    // ends for it too.
    jobDone.wait(lock, [&] { return entry->stage == Stage::DONE; });
    waiting = false;
    entry->stage = Stage::TAKEN;
    return std::move(entry->image);
}

void ImageDecodePool::nextScreen() {
    std::lock_guard lock(mutex);
    ++generation;
    std::erase_if(entries, [this](auto& item) {
        Entry& e = *item.second;
        if (keptAfterSwitch(e.generation, generation)) return false;
        // A queued job is skipped; one being decoded finishes into an entry nobody holds.
        if (e.stage == Stage::QUEUED) e.stage = Stage::TAKEN;
        return true;
    });
}

std::vector<ImageDecodePool::Ready> ImageDecodePool::takeDecoded() {
    std::vector<Ready> ready;
    std::lock_guard lock(mutex);
    for (auto it = entries.begin(); it != entries.end();) {
        Entry& e = *it->second;
        if (e.stage != Stage::DONE || !e.image.bitmap) {
            ++it;
            continue;
        }
        e.stage = Stage::TAKEN;
        ready.push_back({it->first, std::move(e.image)});
        // erase() returns the next entry; the old iterator is invalid after it, which is why the
        // id is copied out first.
        it = entries.erase(it);
    }
    return ready;
}

uint64_t ImageDecodePool::currentGeneration() const {
    std::lock_guard lock(mutex);
    return generation;
}

void ImageDecodePool::clear() {
    std::unique_lock lock(mutex);
    for (auto& [id, entry] : entries)
        if (entry->stage == Stage::QUEUED) entry->stage = Stage::TAKEN;
    entries.clear();
    queue.clear();
    // The wait releases the mutex, which the workers need to finish and bring decoding down to
    // zero.
    jobDone.wait(lock, [this] { return decoding == 0; });
}

bool ImageDecodePool::has(const std::string& id) const {
    std::lock_guard lock(mutex);
    return entries.count(id) != 0;
}

size_t ImageDecodePool::busy() const {
    std::lock_guard lock(mutex);
    size_t n = 0;
    // Counts only entries still in the map: a decode whose entry was dropped or taken is left out,
    // though decoding includes it.
    for (const auto& [id, entry] : entries)
        if (entry->stage == Stage::QUEUED || entry->stage == Stage::DECODING) ++n;
    return n;
}

uint64_t ImageDecodePool::decodedCount() const {
    std::lock_guard lock(mutex);
    // Failed decodes count too; those take() runs itself do not.
    return decoded;
}

} // namespace flixel
