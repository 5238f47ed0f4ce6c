#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Control.h"
#include "KeyboardScheme.h"
#include "input/FlxActionDigital.h"
#include "input/FlxActionSet.h"

// One player's 17 actions and the getters screens read them through.
class Controls : public flixel::FlxActionSet {
public:
    explicit Controls(const std::string& name, KeyboardScheme scheme = KeyboardScheme::None());

    bool UP() const { return _up->check(); }
    bool LEFT() const { return _left->check(); }
    bool RIGHT() const { return _right->check(); }
    bool DOWN() const { return _down->check(); }
    bool UP_P() const { return _upP->check(); }
    bool LEFT_P() const { return _leftP->check(); }
    bool RIGHT_P() const { return _rightP->check(); }
    bool DOWN_P() const { return _downP->check(); }
    bool UP_R() const { return _upR->check(); }
    bool LEFT_R() const { return _leftR->check(); }
    bool RIGHT_R() const { return _rightR->check(); }
    bool DOWN_R() const { return _downR->check(); }
    bool ACCEPT() const { return _accept->check(); }
    bool BACK() const { return _back->check(); }
    bool PAUSE() const { return _pause->check(); }
    bool RESET() const { return _reset->check(); }
    bool CHEAT() const { return _cheat->check(); }
    // When the control's press of this frame happened (platform clock, ms); NaN when it was
    // not just pressed, or its device gave no time.
    double pressTimeMs(Control control) const;

    void update() override;

    void bindKeys(Control control, const std::vector<int>& keys);
    void bindButtons(Control control, int gamepadID, const std::vector<int>& buttons);
    void removeKeyboard();

    void setKeyboardScheme(KeyboardScheme scheme, bool reset = true);
    void addDefaultGamepad(int id);
    void addGamepad(int id, const std::map<Control, std::vector<int>>& buttonMap);

    KeyboardScheme keyboardScheme;

private:
    using Action = std::shared_ptr<flixel::FlxActionDigital>;
    // The actions of a control with the trigger state each one's bindings get.
    std::vector<std::pair<Action, flixel::FlxInputState>> actionsOf(Control control) const;

    Action _up, _left, _right, _down;
    Action _upP, _leftP, _rightP, _downP;
    Action _upR, _leftR, _rightR, _downR;
    Action _accept, _back, _pause, _reset, _cheat;
};
