#pragma once

namespace support {

// Counts the program's heap allocations while started. A program that uses it links the
// allocation_counter library, which replaces the global operator new and delete.
class AllocationCounter {
public:
    // Counting from zero.
    static void start();
    // Stops counting; the allocations counted.
    static long stop();
    // The allocations counted so far.
    static long count();
};

} // namespace support
