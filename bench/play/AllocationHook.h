#pragma once

#include <atomic>

// Global heap allocations made while `counting` is set: this program replaces operator new.
namespace benchalloc {
extern std::atomic<bool> counting;
extern std::atomic<long> allocations;
} // namespace benchalloc
