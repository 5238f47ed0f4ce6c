/*
 * Owns the connected pads and routes each event to its pad by the platform's instance id. A pad's
 * index in slots is its game id, so a disconnect empties the slot instead of erasing it, which
 * would shift the others.
 */
#include "input/FlxGamepadManager.h"

#include "app/FlxG.h"
#include "util/Log.h"

namespace flixel {

FlxGamepadManager FlxG::gamepads;

void FlxGamepadManager::handleEvent(const InputEvent& event) {
    switch (event.type) {
    case InputEventType::GamepadAdded: {
        // A repeated added event for a known pad must not take a second slot.
        if (getByInstance(event.deviceId)) return;
        size_t slot = 0;
        while (slot < slots.size() && slots[slot]) ++slot;
        // Growing the vector moves the owning pointers, not the pads, so pointers already handed
        // out stay valid.
        if (slot == slots.size()) slots.emplace_back();
        slots[slot] = std::make_unique<FlxGamepad>(static_cast<int>(slot), event.deviceId);
        FLX_TRACE("Gamepad " + std::to_string(slot) + " connected");
        return;
    }
    case InputEventType::GamepadRemoved:
        for (auto& pad : slots) {
            if (pad && pad->instanceId == event.deviceId) {
                FLX_TRACE("Gamepad " + std::to_string(pad->id) + " disconnected");
                // Cleared before the pad is freed, as lastActive() would otherwise return a
                // dangling pointer.
                if (last == pad.get()) last = nullptr;
                pad.reset();
            }
        }
        return;
    case InputEventType::GamepadButtonDown:
    case InputEventType::GamepadButtonUp:
    case InputEventType::GamepadAxis:
        if (FlxGamepad* pad = getByInstance(event.deviceId)) {
            // Button releases return false, so letting go of a button does not make a pad the last
            // active one.
            if (pad->handleEvent(event)) last = pad;
        }
        return;
    default:
        return;
    }
}

void FlxGamepadManager::update() {
    for (auto& pad : slots)
        if (pad) pad->update();
}

void FlxGamepadManager::reset() {
    for (auto& pad : slots)
        if (pad) pad->reset();
}

void FlxGamepadManager::clear() {
    slots.clear();
    last = nullptr;
}

int FlxGamepadManager::numActiveGamepads() const {
    int n = 0;
    // Empty slots add 0, so the count can be smaller than the highest id plus one.
    for (auto& pad : slots) n += pad != nullptr;
    return n;
}

FlxGamepad* FlxGamepadManager::getByID(int id) const {
    if (id < 0 || id >= static_cast<int>(slots.size())) return nullptr;
    return slots[static_cast<size_t>(id)].get();
}

FlxGamepad* FlxGamepadManager::getByInstance(int instanceId) const {
    for (auto& pad : slots)
        if (pad && pad->instanceId == instanceId) return pad.get();
    return nullptr;
}

FlxGamepad* FlxGamepadManager::firstActive() const {
    for (auto& pad : slots)
        if (pad) return pad.get();
    return nullptr;
}

} // namespace flixel
