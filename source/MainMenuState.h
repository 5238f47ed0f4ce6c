#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MusicBeatState.h"
#include "display/FlxTypedGroup.h"

namespace flixel {
class FlxObject;
class FlxSprite;
class FlxText;
}

// The hub between the title and the rest: story mode, free play, the tipping page and the
// options, picked with up/down and accept.
class MainMenuState : public MusicBeatState {
public:
    static inline const std::string gameVer = "0.2.7.1";
    static inline const std::string nightly = ".7";
    static inline const std::string vellEngineVer = "1" + nightly;
    // Where MARROWTUNE_TIP_URL points unless set in code; empty means the entry does nothing.
    static std::optional<std::string> tipPageOverride;
    static std::string tipPageUrl();
    // The address handed to the browser: "http://" in front when it has no http(s) scheme.
    static std::string browserAddress(const std::string& url);

    using MusicBeatState::MusicBeatState;

    int curSelected = 0;
    std::vector<std::string> optionShit = {"story mode", "freeplay", "donate", "options"};
    std::shared_ptr<flixel::FlxTypedGroup<flixel::FlxSprite>> menuItems;
    std::shared_ptr<flixel::FlxSprite> magenta;
    std::shared_ptr<flixel::FlxObject> camFollow;
    std::shared_ptr<flixel::FlxText> versionShit;
    bool selectedSomethin = false;

    void create() override;
    void update(double elapsed) override;
    void changeItem(int change = 0);

private:
    void carryOut(const std::string& name);
};
