/*
 * Maps a character id to the proportions, colours and extras that FigurePainter reads. get starts
 * from the defaults in CharacterLook, so a branch lists just what differs, and the first matching
 * branch returns. Ids that share a branch share a look unless a nested test changes it. Ids
 * without a branch of their own go through a table of tints, and an id found nowhere still gets a
 * plain figure, so callers receive a drawable look for any string. Matching is exact, including
 * case.
 */
#include "CharacterLooks.h"

namespace assetgen {

CharacterLook CharacterLooks::get(const std::string& id) {
    CharacterLook l;
    // These five ids give one look, except that bf-old swaps the hat colour. Height, radius and
    // the remaining colours stay at the defaults, such as 330 for the height.
    if (id == "bf" || id == "bf-old" || id == "bf-car" || id == "bf-christmas" || id == "bf-pixel") {
        l.head = CharacterLook::Head::Kid;
        l.item = CharacterLook::Item::Microphone;
        l.beanie = true;
        if (id == "bf-old") l.hat = Color::hex(0x8A8F9C);
        return l;
    }
    if (id == "shadow") {
        l.head = CharacterLook::Head::Kid;
        l.item = CharacterLook::Item::Microphone;
        l.beanie = true;
        // With glowEyes set, the face is drawn with a halo and without pupils, both tinted from
        // eyes, so the two settings belong together.
        l.glowEyes = true;
        l.skin = Color::hex(0x8C7FB8);
        l.hair = Color::hex(0x231B3D);
        l.hat = Color::hex(0x3A2D5C);
        l.top = Color::hex(0x26213F);
        l.trim = Color::hex(0x66FFF0);
        l.bottom = Color::hex(0x15121F);
        l.shoes = Color::hex(0x3A3556);
        l.accent = Color::hex(0x66FFF0);
        l.eyes = Color::hex(0x66FFF0);
        return l;
    }
    if (id == "gf" || id == "gf-christmas" || id == "gf-pixel") {
        l.head = CharacterLook::Head::Girl;
        l.longHair = true;
        l.height = 400;
        l.headRadius = 62;
        l.bodyWidth = 86;
        l.skin = Color::hex(0xF5C99A);
        l.hair = Color::hex(0x1E8C8C);
        l.top = Color::hex(0xFFC93C);
        l.trim = Color::hex(0xFF6B6B);
        l.bottom = Color::hex(0xFFB020);
        l.shoes = Color::hex(0xE0475B);
        l.accent = Color::hex(0xE0475B);
        return l;
    }
    if (id == "ulvo") {
        // The wolf head takes its fur from hair and its snout from skin. The robe replaces the
        // legs, so bottom plays no part in this look.
        l.head = CharacterLook::Head::Wolf;
        l.item = CharacterLook::Item::Book;
        l.robe = true;
        l.height = 600;
        l.headRadius = 78;
        l.bodyWidth = 130;
        l.skin = Color::hex(0xE3E7EC);
        l.hair = Color::hex(0x7F8C99);
        l.top = Color::hex(0x7A5232);
        l.trim = Color::hex(0xD9B36C);
        l.shoes = Color::hex(0x4A3320);
        l.accent = Color::hex(0x2F5EA8);
        l.eyes = Color::hex(0x3A2A10);
        return l;
    }
    if (id == "tavishe" || id == "tavishe-dark" || id == "tavishe-lucifer") {
        l.head = CharacterLook::Head::Mask;
        l.item = CharacterLook::Item::Sickle;
        l.robe = true;
        // The hood has no colour of its own: it is shaded from top, so the variants below recolour
        // robe and hood with one assignment. skin is the colour of the mask.
        l.hood = true;
        l.height = 640;
        l.headRadius = 76;
        l.bodyWidth = 124;
        l.skin = Color::hex(0xF4EFE6);
        l.top = Color::hex(0x6A3FA0);
        l.trim = Color::hex(0xE8C15A);
        l.shoes = Color::hex(0x2E1B45);
        l.accent = Color::hex(0x4B2A78);
        // The variants run after the shared settings and overwrite them, so they must stay below.
        // For example, tavishe-lucifer first gets height 640 and ends with 620.
        if (id == "tavishe-dark") {
            l.top = Color::hex(0x2A1838);
            l.skin = Color::hex(0xA69CB5);
            l.trim = Color::hex(0x9B2B3B);
            l.glowEyes = true;
            l.eyes = Color::hex(0xFF3B3B);
            l.aura = true;
            l.auraColor = Color::hex(0x5A1FA8);
        }
        if (id == "tavishe-lucifer") {
            l.top = Color::hex(0xA01C2C);
            l.skin = Color::hex(0xF2D6C9);
            l.trim = Color::hex(0xFFB23F);
            l.horns = true;
            l.wings = true;
            // Floating gives the robe flame tongues in place of a hem and leaves out the shoes.
            // The wings are filled with accent, which is why that colour changes here too.
            l.floating = true;
            l.glowEyes = true;
            l.eyes = Color::hex(0xFF9A2B);
            l.accent = Color::hex(0x3A0A1E);
            l.aura = true;
            l.auraColor = Color::hex(0xFF5A1F);
            l.height = 620;
        }
        return l;
    }
    if (id == "bonus") {
        l.head = CharacterLook::Head::Chibi;
        l.item = CharacterLook::Item::Lantern;
        l.robe = true;
        l.height = 380;
        l.headRadius = 92;
        l.bodyWidth = 112;
        l.skin = Color::hex(0xFFF1DA);
        l.top = Color::hex(0x69C64A);
        l.trim = Color::hex(0xFFE066);
        // The chibi head wears its hat without the beanie flag: hat colours the brim and crown,
        // and accent the band.
        l.hat = Color::hex(0x6A3FA0);
        l.accent = Color::hex(0xFF8A2B);
        l.shoes = Color::hex(0x3E6B2A);
        return l;
    }
    // Stand-ins: simple figures with their own colours, for icons and menu line art.
    l.head = CharacterLook::Head::Kid;
    // This height also applies to an id that matches no row below, which leaves with the default
    // colours.
    l.height = 380;
    struct Tint {
        const char* id;
        uint32_t top, hair, skin;
        bool robe, glow;
    };
    static const Tint tints[] = {
        {"dad", 0xB04A8C, 0x2A1C3A, 0xF0C3A0, false, false},   {"spooky", 0xF28C28, 0xEDEDED, 0xF6F1E6, false, false},
        {"pico", 0x3FA34D, 0xFF7A1A, 0xF2C9A0, false, false},  {"mom", 0xD63A3A, 0x3A1A2A, 0xF5D0B5, false, false},
        {"mom-car", 0xD63A3A, 0x3A1A2A, 0xF5D0B5, false, false}, {"tankman", 0x5B6B3A, 0x2A2A2A, 0xE8C4A0, false, false},
        {"face", 0x9A9A9A, 0x4A4A4A, 0xE8E8E8, false, false},  {"parents-christmas", 0xC02A3A, 0x2A1C3A, 0xF0C3A0, true, false},
        {"monster", 0x4A7A2A, 0xC8E86A, 0xB8D890, false, true}, {"monster-christmas", 0x4A7A2A, 0xC8E86A, 0xB8D890, false, true},
        {"senpai", 0xF0A0C8, 0xFFD45C, 0xFFE4CC, false, false}, {"senpai-angry", 0xF0A0C8, 0xFFD45C, 0xFFE4CC, false, false},
        {"spirit", 0x8A1C2A, 0x1A0A10, 0xD0B0C0, true, true},
    };
    for (const Tint& t : tints) {
        if (id == t.id) {
            l.top = Color::hex(t.top);
            l.hair = Color::hex(t.hair);
            l.skin = Color::hex(t.skin);
            l.robe = t.robe;
            l.glowEyes = t.glow;
            l.eyes = t.glow ? Color::hex(0xFF4040) : l.eyes;
            // Trousers are the top colour moved 40% towards black: for dad, 0xB04A8C (176, 74,
            // 140) becomes about (106, 44, 84).
            l.bottom = Color::hex(t.top).darker(0.4f);
            l.hat = Color::hex(t.hair);
            return l;
        }
    }
    return l;
}

} // namespace assetgen
