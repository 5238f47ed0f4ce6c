#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace flixel {

// Seedable random numbers (FlxG::random). Bounds are inclusive. Tests either set a seed or
// install a fixed sequence of fractions that every draw then takes in turn.
class FlxRandom {
public:
    // Seeded from the system's entropy source.
    FlxRandom();
    explicit FlxRandom(uint64_t seed);

    // The seed of the current run of numbers; setting it restarts the run.
    uint64_t initialSeed() const { return seed; }
    void setInitialSeed(uint64_t value);
    // Picks a new seed from the system, restarts the run and returns it.
    uint64_t resetInitialSeed();
    // The generator's position; restoring it replays the numbers drawn after it was read.
    uint64_t currentSeed() const { return state; }
    void setCurrentSeed(uint64_t value) { state = value; }

    // A whole number from min to max, both included (swapped when reversed).
    int int_(int min = 0, int max = 2147483647);
    // A number from min to max, both included (swapped when reversed).
    double float_(double min = 0, double max = 1);
    // true with the given chance in percent (0 never, 100 always).
    bool bool_(double chance = 50);
    // 1 with the given chance in percent, else -1.
    int sign(double chance = 50);

    // A uniformly chosen element; null for an empty list.
    template <typename T>
    T* getObject(std::vector<T>& objects) {
        if (objects.empty()) return nullptr;
        return &objects[static_cast<size_t>(int_(0, static_cast<int>(objects.size()) - 1))];
    }
    template <typename T>
    const T* getObject(const std::vector<T>& objects) {
        if (objects.empty()) return nullptr;
        return &objects[static_cast<size_t>(int_(0, static_cast<int>(objects.size()) - 1))];
    }

    // Uniform shuffle in place.
    template <typename T>
    void shuffle(std::vector<T>& objects) {
        for (size_t i = objects.size(); i > 1; --i) {
            size_t j = static_cast<size_t>(int_(0, static_cast<int>(i) - 1));
            std::swap(objects[i - 1], objects[j]);
        }
    }

    // For tests: each later draw takes the next fraction (0..1, 1 gives the upper bound),
    // cycling through the list, until clearSequence().
    void setSequence(std::vector<double> fractions);
    void clearSequence();

private:
    uint64_t next();
    // 0..1, both ends reachable.
    double nextClosed();
    // 0..1, 1 excluded.
    double nextOpen();
    bool fromSequence(double& out);

    uint64_t seed = 0;
    uint64_t state = 0;
    std::vector<double> sequence;
    size_t sequenceIndex = 0;
};

} // namespace flixel
