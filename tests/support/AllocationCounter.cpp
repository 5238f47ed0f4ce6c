/*
 * Replaces the global operator new and delete with versions over malloc and free that tally
 * requests while a flag is set. The flag and the tally are shared by the whole program, so
 * allocations from every thread count and two overlapping measurements would disturb each other.
 */
#include "support/AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

// The replacements live in a file of their own: a delete inlined beside a use of the library's
// new would look mismatched to the compiler.
namespace {
// Both atomics are constant-initialised, so a new that runs during another file's static
// initialisation already finds them valid.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* allocate(std::size_t size) {
    // Relaxed order is enough for a plain tally: no increment is lost, and no other data depends
    // on it. The request counts even if malloc then fails.
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, but new must give a real pointer for zero bytes.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc wants: 20 bytes at 16
    // become 35 / 16 * 16 = 32.
    if (void* p = std::aligned_alloc(a, (std::max<std::size_t>(size, 1) + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

void* allocateOrNull(std::size_t size) noexcept {
    // An exception leaving a noexcept function would end the program.
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }
void* operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
// free takes blocks from malloc and aligned_alloc alike, so every delete form ends here and
// ignores size and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace support {

void AllocationCounter::start() {
    // Zeroed before the flag goes up, so the reset cannot wipe a counted allocation.
    allocations = 0;
    counting = true;
}

long AllocationCounter::stop() {
    counting = false;
    // The tally stays readable through count() until the next start().
    return allocations.load();
}

long AllocationCounter::count() { return allocations.load(); }

} // namespace support
