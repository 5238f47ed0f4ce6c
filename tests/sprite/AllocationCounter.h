#pragma once

namespace flixel::test {

// Counts global heap allocations between start and stop (the test program replaces
// operator new for this).
void startCountingAllocations();
long stopCountingAllocations();

} // namespace flixel::test
