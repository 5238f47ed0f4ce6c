#pragma once

#include <span>
#include <string_view>

// The characters that sing on the stages, by id: atlas, animations, offsets, size and mirroring.
// An id outside the roster has no frames and no animations.
namespace content {

struct RosterAnimation {
    std::string_view name = {};
    std::string_view prefix = {};
    // Empty: every frame of the prefix; else these numbered frames of it.
    std::span<const int> indices = {};
    double fps = 24;
    bool loop = false;
};

struct RosterOffset {
    std::string_view name = {};
    double x = 0, y = 0;
};

struct RosterEntry {
    std::string_view id = {};
    std::string_view atlas = {};
    // The asset library of the atlas; empty: the usual search.
    std::string_view library = {};
    // Graphic width = int(width × sizeFactor) (the hit box is kept); 0: natural size.
    double sizeFactor = 0;
    std::string_view firstAnimation = {};
    bool mirrored = false;
    std::span<const RosterAnimation> animations = {};
    // In the order they are added.
    std::span<const RosterOffset> offsets = {};
};

std::span<const RosterEntry> characterRoster();
// Null for an id outside the roster.
const RosterEntry* findCharacter(std::string_view id);
// The offset of an entry's animation, or (0, 0).
RosterOffset offsetOf(const RosterEntry& entry, std::string_view animation);

} // namespace content
