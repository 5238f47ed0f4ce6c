#pragma once

#include <memory>
#include <string>

#include "display/FlxSprite.h"

namespace content {
struct NoteSkin;
}

// One scrolling note of a chart, or one piece of a held note's tail, in the skin it is given
// (the play screen passes its stage's); every frame it works out whether it can be hit or is
// too late.
class Note : public flixel::FlxSprite {
public:
    // Lane width in game pixels.
    static constexpr double swagWidth = 112;
    static constexpr int PURP_NOTE = 0;
    static constexpr int GREEN_NOTE = 2;
    static constexpr int BLUE_NOTE = 1;
    static constexpr int RED_NOTE = 3;

    // A null prevNote makes the note its own previous note. A sustain piece turns itself into
    // a tail end and turns a previous piece into a stretched hold segment. With no skin given,
    // the default one.
    Note(double strumTime, int noteData, std::shared_ptr<Note> prevNote = nullptr, bool sustainNote = false,
         const content::NoteSkin* skin = nullptr);
    ~Note() override;

    // While one is open, notes share one look-up of their skin's images and atlas and of the
    // settings they read, instead of one per note. The holder promises that the assets and
    // those settings stay as they are until it closes (a chart's note generation).
    class SkinScope {
    public:
        SkinScope();
        ~SkinScope();
        SkinScope(const SkinScope&) = delete;
        SkinScope& operator=(const SkinScope&) = delete;
    };

    // Song time in ms at which the note reaches the strum line.
    double strumTime = 0;
    // The player's note (set by the note generation).
    bool mustPress = false;
    // Lane 0 to 3: left, down, up, right.
    int noteData = 0;
    bool canBeHit = false;
    // Latched once the player's note has passed the late limit unhit.
    bool tooLate = false;
    bool wasGoodHit = false;
    // The note generated just before this one; never null (itself when there was none). It
    // stays alive as long as this note does.
    Note* prevNote = nullptr;
    // Set when a script changed the note: the play screen stops placing it.
    bool modifiedByLua = false;
    // Hold length in ms of a head note.
    double sustainLength = 0;
    bool isSustainNote = false;
    double noteScore = 1;
    std::string rating = "shit";

    void update(double elapsed) override;

private:
    void loadSkin(const content::NoteSkin& skin);
    void becomeTailEnd(const content::NoteSkin& skin);

    // Keeps prevNote alive; null when the note is its own previous note.
    std::shared_ptr<Note> prevOwner;
};
