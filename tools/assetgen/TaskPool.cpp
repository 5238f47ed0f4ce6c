/*
 * Jobs queue up through add(), then run() drains them with workers that share one atomic index. It
 * joins the workers before it empties the list and returns the failure count, so the pool can be
 * filled again afterwards.
 */
#include "TaskPool.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <thread>

namespace assetgen {

void TaskPool::add(std::string name, std::function<void()> job) { tasks.push_back({std::move(name), std::move(job)}); }

int TaskPool::run(unsigned threads) {
    std::atomic<size_t> nextTask{0};
    std::atomic<int> failures{0};
    auto worker = [&]() {
        for (;;) {
            // fetch_add gives each index to exactly one worker, so tasks needs no lock while its
            // size stays fixed.
            const size_t i = nextTask.fetch_add(1);
            if (i >= tasks.size()) return;
            try {
                tasks[i].job();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "assetgen: %s failed: %s\n", tasks[i].name.c_str(), e.what());
                failures.fetch_add(1);
            }
        }
    };
    // 0 or 1 runs the jobs on the calling thread.
    if (threads <= 1) {
        worker();
    } else {
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
        for (auto& th : pool) th.join();
    }
    tasks.clear();
    return failures.load();
}

} // namespace assetgen
