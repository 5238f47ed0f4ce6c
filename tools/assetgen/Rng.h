/*
 * Produces a repeatable number sequence from a 64-bit seed, which hashName can derive from a name.
 * Each draw of any kind advances the one shared state by a step, so adding or reordering calls
 * changes what later draws return.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace assetgen {

// Small deterministic generator (splitmix64); every asset seeds its own.
class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed) {}

    static uint64_t hashName(std::string_view name) {
        uint64_t h = 1469598103934665603ull;
        for (char ch : name) {
            // The cast gives bytes above 127 the same value whether char is signed or not.
            h ^= static_cast<unsigned char>(ch);
            h *= 1099511628211ull;
        }
        return h;
    }

    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Both ends are included, so (2, 4) yields 2, 3 or 4; hi must not be below lo.
    int intRange(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1)); }
    bool chance(double p) { return uniform() < p; }

private:
    uint64_t state;
};

} // namespace assetgen
