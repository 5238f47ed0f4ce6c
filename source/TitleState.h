#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MusicBeatState.h"
#include "display/FlxTypedGroup.h"

namespace flixel {
class FlxSprite;
}
class Alphabet;

// The first screen: the program's start-up work, then the beat-timed credit intro and the
// title (logo, dancer, "press Enter" banner). Enter skips the credits, then confirms.
class TitleState : public MusicBeatState {
public:
    // Set by the first intro; transitions and menu music are set up once per run.
    static bool initialized;

    static constexpr int INTRO_BPM = 102;

    using MusicBeatState::MusicBeatState;

    std::vector<std::string> curWacky;
    std::shared_ptr<flixel::FlxSprite> blackScreen;
    std::shared_ptr<flixel::FlxGroup> credGroup;
    std::shared_ptr<flixel::FlxTypedGroup<Alphabet>> textGroup;
    std::shared_ptr<flixel::FlxSprite> ngSpr;
    std::shared_ptr<flixel::FlxSprite> cgame;
    std::shared_ptr<flixel::FlxSprite> logoBl;
    std::shared_ptr<flixel::FlxSprite> gfDance;
    bool danceLeft = false;
    std::shared_ptr<flixel::FlxSprite> titleText;
    bool transitioning = false;
    bool skippedIntro = false;

    void create() override;
    void update(double elapsed) override;
    void beatHit() override;

    std::vector<std::vector<std::string>> getIntroTextShit() const;
    // Lines at "\n", each split at "--"; nothing is trimmed and empty lines stay.
    static std::vector<std::vector<std::string>> splitIntroText(const std::string& text);

    void startIntro();
    void addMoreText(const std::string& text);
    void deleteCoolText();
    void skipIntro();
};
