/*
 * Builds a singer from its roster entry and then drives its poses. The constructor loads frames
 * and animations, starts the dance and mirrors a player last, because mirroring swaps frames that
 * must already be loaded. Pose changes go through playAnim(), which keeps the sprite offset in
 * step with the animation. holdTimer and danced carry state between calls: the time spent singing
 * and the side of the next dance step.
 */
#include "Character.h"

#include <optional>
#include <utility>
#include <vector>

#include "CharacterRoster.h"
#include "Conductor.h"
#include "Paths.h"

namespace {

// curAnimName() returns a reference, so its answer for no animation must outlive the call.
const std::string EMPTY;

} // namespace

Character::Character(double x, double y, const std::string& character, bool isPlayer)
    : flixel::FlxSprite(x, y), isPlayer(isPlayer), curCharacter(character) {
    antialiasing = true;
    applyRosterEntry();
    dance();
    if (this->isPlayer) mirrorForPlayer();
}

void Character::applyRosterEntry() {
    const content::RosterEntry* entry = content::findCharacter(curCharacter);
    if (!entry) return;
    const std::optional<std::string> library =
        entry->library.empty() ? std::nullopt : std::optional<std::string>(entry->library);
    setFrames(Paths::getSparrowAtlas(std::string(entry->atlas), library));
    for (const content::RosterAnimation& a : entry->animations) {
        if (a.indices.empty())
            animation.addByPrefix(std::string(a.name), std::string(a.prefix), a.fps, a.loop);
        else
            animation.addByIndices(std::string(a.name), std::string(a.prefix),
                                   std::vector<int>(a.indices.begin(), a.indices.end()), "", a.fps, a.loop);
    }
    for (const content::RosterOffset& o : entry->offsets) addOffset(std::string(o.name), o.x, o.y);
    // Scale only: the hitbox keeps the atlas frame size.
    if (entry->sizeFactor > 0) setGraphicSize(static_cast<int>(width * entry->sizeFactor));
    playAnim(std::string(entry->firstAnimation));
    if (entry->mirrored) flipX = true;
}

void Character::mirrorForPlayer() {
    // A toggle, so a roster entry that is already mirrored ends up unflipped as a player.
    flipX = !flipX;
    if (curCharacter.starts_with("bf")) return;
    // The art faces the other way, so the left and right poses trade frames (not names or
    // offsets). Guarded: a frameless player has neither animation.
    auto swapFrames = [this](const std::string& a, const std::string& b) {
        flixel::FlxAnimation* first = animation.getByName(a);
        flixel::FlxAnimation* second = animation.getByName(b);
        if (first && second) std::swap(first->frames, second->frames);
    };
    swapFrames("singRIGHT", "singLEFT");
    if (animation.exists("singRIGHTmiss")) swapFrames("singRIGHTmiss", "singLEFTmiss");
}

void Character::addOffset(const std::string& name, double x, double y) { animOffsets[name] = {x, y}; }

void Character::playAnim(const std::string& name, bool force, bool reversed, int frame) {
    animation.play(name, force, reversed, frame);
    // A name without an offset resets to 0, 0; otherwise the previous pose's offset would stay on
    // the new one.
    auto it = animOffsets.find(name);
    if (it != animOffsets.end())
        offset.set(it->second[0], it->second[1]);
    else
        offset.set(0, 0);

    // Singing sets the side of the next step: after "singLEFT" danced is true, so dance() turns it
    // false and plays "danceLeft".
    if (curCharacter == "gf") {
        if (name == "singLEFT")
            danced = true;
        else if (name == "singRIGHT")
            danced = false;
        if (name == "singUP" || name == "singDOWN") danced = !danced;
    }
}

void Character::dance() {
    if (debugMode) return;
    const bool girlfriend = curCharacter == "gf" || curCharacter == "gf-car" || curCharacter == "gf-christmas" ||
                            curCharacter == "gf-pixel";
    if (girlfriend || curCharacter == "spooky") {
        // A hair animation plays out before the girlfriend dances again.
        if (girlfriend && curAnimName().starts_with("hair")) return;
        danced = !danced;
        playAnim(danced ? "danceRight" : "danceLeft");
        return;
    }
    playAnim("idle");
}

void Character::update(double elapsed) {
    if (!curCharacter.starts_with("bf")) {
        if (curAnimName().starts_with("sing")) holdTimer += elapsed;
        // The sing pose is held for this many steps. At 150 BPM a step lasts 100 ms, so "dad"
        // returns to dancing after 0.61 s and the others after 0.4 s.
        const double limitSteps = curCharacter == "dad" ? 6.1 : 4;
        if (holdTimer >= Conductor::stepCrochet * limitSteps * 0.001) {
            dance();
            holdTimer = 0;
        }
    }
    // dance() refuses to interrupt a hair animation, so the finished fall has to be ended here.
    if (curCharacter == "gf" && curAnimName() == "hairFall" && curAnimFinished()) playAnim("danceRight");
    flixel::FlxSprite::update(elapsed);
}

const std::string& Character::curAnimName() const {
    return animation.curAnim ? animation.curAnim->name : EMPTY;
}

bool Character::curAnimFinished() const { return animation.curAnim && animation.curAnim->finished; }
