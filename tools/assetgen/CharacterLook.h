#pragma once

#include "Color.h"

namespace assetgen {

// What a figure looks like: proportions, palette and the extras it carries.
struct CharacterLook {
    enum class Head { Kid, Wolf, Mask, Girl, Chibi };
    enum class Item { None, Microphone, Sickle, Book, Lantern };

    Head head = Head::Kid;
    Item item = Item::None;
    double height = 330;      // feet to top of head, in frame pixels
    double headRadius = 62;
    double bodyWidth = 70;
    bool robe = false;        // long garment to the ground instead of legs
    bool hood = false;
    bool beanie = false;
    bool horns = false;
    bool wings = false;
    bool tail = false;
    bool longHair = false;
    bool floating = false;    // no feet on the ground (a flame tail under the robe)
    bool glowEyes = false;    // eyes without pupils, lit
    bool aura = false;
    bool lineArt = false;     // menu style: white fills, black lines

    Color skin = Color::hex(0xFFD9B8);
    Color hair = Color::hex(0x5A3A2A);
    Color hat = Color::hex(0xFF8A2B);
    Color top = Color::hex(0x2BB3A8);
    Color trim = Color::hex(0xFFFFFF);
    Color bottom = Color::hex(0x2B3A67);
    Color shoes = Color::hex(0xFFFFFF);
    Color accent = Color::hex(0xFF4F5E);
    Color eyes = Color::hex(0x1C1530);
    Color auraColor = Color::hex(0x7A2BFF);
    Color ink = Color::hex(0x1C1530);
    double inkWidth = 4.5;
};

} // namespace assetgen
