#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// Runs independent generation jobs on worker threads; jobs are taken in the order added.
class TaskPool {
public:
    void add(std::string name, std::function<void()> job);
    // Returns the number of jobs that failed (each failure is printed with its job name).
    int run(unsigned threads);

private:
    struct Task {
        std::string name;
        std::function<void()> job;
    };
    std::vector<Task> tasks;
};

} // namespace assetgen
