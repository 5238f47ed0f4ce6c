#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// How a chart record (a song or a section) stood in its file, so it can be written back as it
// was: which known keys it held and in what order, the keys the game does not know (with
// their values as JSON text), and the file's value of a known key that was of a kind the game
// does not read (kept while the field still reads as it did). Records made in code hold every
// known key in a fixed order.
class RecordKeys {
public:
    // Slots of `order` at or above this refer to unknown[slot - UNKNOWN].
    static constexpr uint32_t UNKNOWN = 1u << 16;

    struct Unknown {
        std::string key;
        std::string json;
    };
    struct Kept {
        uint32_t key = 0;
        std::string json;
        // What the field read as (a number or flag as 0/1, or a text).
        double readNumber = 0;
        std::string readText;
    };

    // Known keys (by their index) and unknown ones, in file order.
    std::vector<uint32_t> order;
    // Bits of the known keys the record holds.
    uint32_t present = 0;
    std::vector<Unknown> unknown;
    std::vector<Kept> kept;

    bool has(uint32_t key) const { return (present >> key) & 1u; }
    // The key is held from now on; one the record lacked goes after the others.
    void markSet(uint32_t key);
    // Every key, in this order (a record made in code).
    void setAll(std::initializer_list<uint32_t> keys);
    // A later value of an unknown key replaces the earlier one in its place.
    void addUnknown(const std::string& key, std::string json);
    void keep(Kept value);
    void dropKept(uint32_t key);
    const Kept* findKept(uint32_t key) const;
};
