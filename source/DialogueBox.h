#pragma once

#include <functional>
#include <string>
#include <vector>

#include "display/FlxSpriteGroup.h"

// The cut-scene conversation box. The play screen builds one for every song and never shows
// it, so for now the box only does what its construction is known for: it keeps the lines and
// the finish callback, and for "senpai" and "thorns" starts the dialogue music with its
// fade-in. It draws nothing and never calls finishThing.
class DialogueBox : public flixel::FlxSpriteGroup {
public:
    // The flag has no effect. Each line reads ":speaker:text".
    explicit DialogueBox(bool talkingRight = true, std::vector<std::string> dialogueList = {});

    std::vector<std::string> dialogueList;
    // Called when the dialogue has ended; stored for the owner, not called yet.
    std::function<void()> finishThing;
};
