/*
 * Produces random numbers from a 64-bit state, or from a fixed list of fractions while one is
 * installed. The draw methods ask fromSequence first and fall back to next, so list draws leave
 * the state untouched and clearSequence resumes the seeded run where it stopped.
 */
#include "math/FlxRandom.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "app/FlxG.h"

namespace flixel {

FlxRandom FlxG::random;

namespace {

uint64_t systemSeed() {
    std::random_device device;
    uint64_t s = (static_cast<uint64_t>(device()) << 32) ^ device();
    // The clock is mixed in so that the seed does not rest on random_device alone, which may be
    // deterministic on some platforms.
    return s ^ static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace

FlxRandom::FlxRandom() { resetInitialSeed(); }

FlxRandom::FlxRandom(uint64_t seed) { setInitialSeed(seed); }

void FlxRandom::setInitialSeed(uint64_t value) {
    // seed keeps the starting value for initialSeed, while state moves on with the draws.
    seed = value;
    state = value;
}

uint64_t FlxRandom::resetInitialSeed() {
    setInitialSeed(systemSeed());
    return seed;
}

// splitmix64: any seed is a good one, and the whole state is one number.
uint64_t FlxRandom::next() {
    // The state advances by a fixed step and the lines below scramble a copy, so saving and
    // restoring this one number replays the run.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double FlxRandom::nextClosed() {
    double f;
    if (fromSequence(f)) return f;
    // The top 53 bits fit a double exactly. Dividing by 2^53 - 1 makes 1.0 reachable.
    return static_cast<double>(next() >> 11) / static_cast<double>((1ull << 53) - 1);
}

double FlxRandom::nextOpen() {
    double f;
    if (fromSequence(f)) return f;
    // The divisor is one larger than in nextClosed, so the largest generated result stays just
    // below 1.
    return static_cast<double>(next() >> 11) / static_cast<double>(1ull << 53);
}

bool FlxRandom::fromSequence(double& out) {
    if (sequence.empty()) return false;
    out = sequence[sequenceIndex];
    sequenceIndex = (sequenceIndex + 1) % sequence.size();
    return true;
}

int FlxRandom::int_(int min, int max) {
    if (min > max) std::swap(min, max);
    // Widened to 64 bits because the full int range has a span of 2^32.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    uint64_t offset;
    double f;
    if (fromSequence(f)) {
        // For 0..9 the span is 10: fraction 0.5 gives 5, and 1.0 gives 10, which the min brings
        // back to 9.
        offset = std::min(static_cast<uint64_t>(std::floor(f * static_cast<double>(span))), span - 1);
    } else {
        // Multiply-shift: uniform enough for spans far below 2^64.
        offset = static_cast<uint64_t>((static_cast<unsigned __int128>(next()) * span) >> 64);
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(offset));
}

double FlxRandom::float_(double min, double max) {
    if (min > max) std::swap(min, max);
    return min + nextClosed() * (max - min);
}

// The comparison is strict, so a draw of 0 still fails a chance of 0.
bool FlxRandom::bool_(double chance) { return nextOpen() * 100 < chance; }

int FlxRandom::sign(double chance) { return bool_(chance) ? 1 : -1; }

void FlxRandom::setSequence(std::vector<double> fractions) {
    // Fractions are cleaned on entry, NaN and infinities becoming 0, because int_ turns them into
    // offsets without checking for negatives.
    for (double& f : fractions) f = std::isfinite(f) ? std::clamp(f, 0.0, 1.0) : 0.0;
    sequence = std::move(fractions);
    sequenceIndex = 0;
}

void FlxRandom::clearSequence() {
    sequence.clear();
    sequenceIndex = 0;
}

} // namespace flixel
