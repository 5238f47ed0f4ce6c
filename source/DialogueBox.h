#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/FlxTypedSpriteGroup.h"

class Alphabet;
namespace flixel {
class FlxText;
class FlxTypeText;
} // namespace flixel

// The cut-scene conversation: a tinted background, a speech box that opens with an
// animation, two speaker portraits, a hand icon and a typewriter text with a drop shadow.
// Any key advances a line; after the last one the box fades out, calls finishThing and is
// killed. Every look is chosen by the current song (PlayState::SONG), read at each choice.
// Lines read ":speaker:text". Make it shared: its closing timers hold it while they run.
class DialogueBox : public flixel::FlxTypedSpriteGroup<flixel::FlxSprite> {
public:
    // The flag has no effect.
    explicit DialogueBox(bool talkingRight = true, std::vector<std::string> dialogueList = {});
    // The images the box of a song (lower case) loads: its atlas, the portraits and the hand.
    static std::vector<std::string> imageIds(const std::string& song);

    std::shared_ptr<flixel::FlxSprite> box;
    // The current line's speaker; none for a line without colons.
    std::optional<std::string> curCharacter = std::string();
    // Built, and never a member of the group.
    std::shared_ptr<Alphabet> dialogue;
    // The lines still to show; the first is the current one.
    std::vector<std::string> dialogueList;
    std::shared_ptr<flixel::FlxTypeText> swagDialogue;
    // The text's shadow.
    std::shared_ptr<flixel::FlxText> dropText;
    // Called once the box has faded out; set by the owner.
    std::function<void()> finishThing;
    std::shared_ptr<flixel::FlxSprite> portraitLeft;
    std::shared_ptr<flixel::FlxSprite> portraitRight;
    std::shared_ptr<flixel::FlxSprite> handSelect;
    std::shared_ptr<flixel::FlxSprite> bgFade;
    bool dialogueOpened = false;
    bool dialogueStarted = false;
    bool isEnding = false;

    void update(double elapsed) override;
    // Shows the current first line and switches the portraits.
    void startDialogue();
    // Splits the first line into its speaker and its text.
    void cleanDialog();

    // One line of a dialogue file.
    struct Line {
        // Between the first colon and the next (or the end); none without a colon.
        std::optional<std::string> speaker;
        // Trimmed; what follows the speaker's length plus two characters.
        std::string text;
    };
    static Line splitLine(std::string_view line);

private:
    // The closing fade, then finishThing and kill 1.2 s later.
    void startEnding();

    // The song has a box style (only such a box builds portraits and texts).
    bool styled = false;
};
