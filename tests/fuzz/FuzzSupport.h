#pragma once

#include <cstdio>
#include <cstdlib>

#include "util/Log.h"

namespace fuzz {

// Parsers log what they find odd; at a million inputs a second that is only noise.
inline void quietLog() {
    flixel::Log::setSink([](const std::string&) {});
}

// An invariant that failed: the message, then an abort libFuzzer records as a crash.
#define FUZZ_CHECK(condition, ...)                                                  \
    do {                                                                            \
        if (!(condition)) {                                                         \
            std::fprintf(stderr, "invariant failed: %s: ", #condition);             \
            std::fprintf(stderr, __VA_ARGS__);                                      \
            std::fprintf(stderr, "\n");                                             \
            std::abort();                                                           \
        }                                                                           \
    } while (0)

} // namespace fuzz
