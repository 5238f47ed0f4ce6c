/*
 * Binds one player's keys and gamepad buttons to digital actions and reads press times back from
 * them. A direction has three actions, for held, just pressed and just released; the other
 * controls have one, which fires on the press. The constructor registers the actions and then
 * applies a keyboard scheme. Schemes and gamepad maps both end in bindKeys or bindButtons, which
 * ask actionsOf for the actions behind a control. Bindings add up until removeKeyboard takes the
 * keyboard ones away.
 */
#include "Controls.h"

#include <limits>


#include "input/FlxActionInputDigital.h"
#include "input/FlxGamepadInputID.h"
#include "input/FlxKey.h"

using flixel::FlxActionDigital;
using flixel::FlxInputState;
using flixel::FlxKey;

namespace {
std::shared_ptr<FlxActionDigital> action(const char* name) { return std::make_shared<FlxActionDigital>(name); }
int key(FlxKey k) { return static_cast<int>(k); }
} // namespace

Controls::Controls(const std::string& name, KeyboardScheme scheme)
    : FlxActionSet(name), _up(action("up")), _left(action("left")), _right(action("right")), _down(action("down")),
      _upP(action("up-press")), _leftP(action("left-press")), _rightP(action("right-press")),
      _downP(action("down-press")), _upR(action("up-release")), _leftR(action("left-release")),
      _rightR(action("right-release")), _downR(action("down-release")), _accept(action("accept")),
      _back(action("back")), _pause(action("pause")), _reset(action("reset")), _cheat(action("cheat")) {
    // removeKeyboard walks the set's own list, so an action missing here would keep its old keys
    // when the scheme changes.
    for (const Action& a : {_up, _left, _right, _down, _upP, _leftP, _rightP, _downP, _upR, _leftR, _rightR, _downR,
                            _accept, _back, _pause, _reset, _cheat})
        add(a);
    // The actions are new and hold no bindings yet, so there is nothing to reset.
    setKeyboardScheme(scheme, false);
}

void Controls::update() { FlxActionSet::update(); }

// A direction's time comes from its just-pressed action, not from the held or released one.
double Controls::pressTimeMs(Control control) const {
    switch (control) {
    case Control::UP: return _upP->pressTimeMs();
    case Control::LEFT: return _leftP->pressTimeMs();
    case Control::RIGHT: return _rightP->pressTimeMs();
    case Control::DOWN: return _downP->pressTimeMs();
    case Control::RESET: return _reset->pressTimeMs();
    case Control::ACCEPT: return _accept->pressTimeMs();
    case Control::BACK: return _back->pressTimeMs();
    case Control::PAUSE: return _pause->pressTimeMs();
    case Control::CHEAT: return _cheat->pressTimeMs();
    }
    // Reached only with a value outside the enumeration, since each enumerator returns above.
    return std::numeric_limits<double>::quiet_NaN();
}

// This is the one place that ties a control to its actions. A new control needs a case here, or
// binding it silently does nothing.
std::vector<std::pair<Controls::Action, FlxInputState>> Controls::actionsOf(Control control) const {
    using S = FlxInputState;
    switch (control) {
    case Control::UP: return {{_up, S::PRESSED}, {_upP, S::JUST_PRESSED}, {_upR, S::JUST_RELEASED}};
    case Control::LEFT: return {{_left, S::PRESSED}, {_leftP, S::JUST_PRESSED}, {_leftR, S::JUST_RELEASED}};
    case Control::RIGHT: return {{_right, S::PRESSED}, {_rightP, S::JUST_PRESSED}, {_rightR, S::JUST_RELEASED}};
    case Control::DOWN: return {{_down, S::PRESSED}, {_downP, S::JUST_PRESSED}, {_downR, S::JUST_RELEASED}};
    case Control::RESET: return {{_reset, S::JUST_PRESSED}};
    case Control::ACCEPT: return {{_accept, S::JUST_PRESSED}};
    case Control::BACK: return {{_back, S::JUST_PRESSED}};
    case Control::PAUSE: return {{_pause, S::JUST_PRESSED}};
    case Control::CHEAT: return {{_cheat, S::JUST_PRESSED}};
    }
    return {};
}

// Two keys on UP make six bindings: held, pressed and released each get both keys. Earlier
// bindings stay in place.
void Controls::bindKeys(Control control, const std::vector<int>& keys) {
    for (auto& [act, state] : actionsOf(control))
        for (int k : keys) act->addKey(static_cast<FlxKey>(k), state);
}

// The pad's id goes into each binding, so the same buttons can be bound separately for another
// pad.
void Controls::bindButtons(Control control, int gamepadID, const std::vector<int>& buttons) {
    for (auto& [act, state] : actionsOf(control))
        for (int b : buttons) act->addGamepad(static_cast<flixel::FlxGamepadInputID>(b), state, gamepadID);
}

void Controls::removeKeyboard() {
    for (const Action& act : digitalActions) {
        // Runs from the end so that a removal does not shift entries still to be visited. The test
        // comes before the decrement, which lets the unsigned index stop at 0 without wrapping
        // into the body.
        for (size_t i = act->inputs.size(); i-- > 0;) {
            auto input = act->inputs[i];
            // Gamepad bindings are passed over and survive a change of scheme.
            if (input->device == flixel::FlxInputDevice::KEYBOARD) act->remove(input, false);
        }
    }
}

// With reset false, the scheme's keys join whatever is already bound; with true, they replace the
// old keyboard bindings.
void Controls::setKeyboardScheme(KeyboardScheme scheme, bool reset) {
    if (reset) removeKeyboard();
    keyboardScheme = scheme;
    using K = FlxKey;
    switch (scheme.kind) {
    case KeyboardScheme::Kind::Solo:
        bindKeys(Control::UP, {key(K::J), key(K::UP)});
        bindKeys(Control::DOWN, {key(K::F), key(K::DOWN)});
        bindKeys(Control::LEFT, {key(K::D), key(K::LEFT)});
        bindKeys(Control::RIGHT, {key(K::K), key(K::RIGHT)});
        // ENTER is also bound to PAUSE below, and ESCAPE to both BACK and PAUSE, so one press
        // triggers two controls in the same frame. The reading screen has to choose which one it
        // acts on.
        bindKeys(Control::ACCEPT, {key(K::Z), key(K::SPACE), key(K::ENTER)});
        bindKeys(Control::BACK, {key(K::BACKSPACE), key(K::ESCAPE)});
        bindKeys(Control::PAUSE, {key(K::P), key(K::ENTER), key(K::ESCAPE)});
        bindKeys(Control::RESET, {key(K::R)});
        break;
    case KeyboardScheme::Kind::Duo:
        if (scheme.duoFirst) {
            bindKeys(Control::UP, {key(K::W), key(K::UP)});
            bindKeys(Control::DOWN, {key(K::S), key(K::DOWN)});
            bindKeys(Control::LEFT, {key(K::A), key(K::LEFT)});
            bindKeys(Control::RIGHT, {key(K::D), key(K::RIGHT)});
            bindKeys(Control::ACCEPT, {key(K::G), key(K::Z), key(K::SPACE), key(K::ENTER)});
            bindKeys(Control::BACK, {key(K::BACKSPACE), key(K::ESCAPE)});
            bindKeys(Control::RESET, {key(K::R)});
        } else {
            bindKeys(Control::UP, {key(K::UP)});
            bindKeys(Control::DOWN, {key(K::DOWN)});
            bindKeys(Control::LEFT, {key(K::LEFT)});
            bindKeys(Control::RIGHT, {key(K::RIGHT)});
            bindKeys(Control::ACCEPT, {key(K::O)});
            bindKeys(Control::BACK, {key(K::P)});
            bindKeys(Control::PAUSE, {key(K::ENTER)});
            bindKeys(Control::RESET, {key(K::BACKSPACE)});
        }
        break;
    // Nothing is bound here: after a reset the player has no keys until bindKeys is called.
    case KeyboardScheme::Kind::None:
    case KeyboardScheme::Kind::Custom:
        break;
    }
}

void Controls::addDefaultGamepad(int id) {
    using G = flixel::FlxGamepadInputID;
    // Button maps hold plain ints, so the enum values are converted here and cast back in
    // bindButtons.
    auto b = [](G g) { return static_cast<int>(g); };
    addGamepad(id, {
                       {Control::ACCEPT, {b(G::A)}},
                       {Control::BACK, {b(G::B)}},
                       {Control::UP, {b(G::DPAD_UP), b(G::LEFT_STICK_DIGITAL_UP)}},
                       {Control::DOWN, {b(G::DPAD_DOWN), b(G::LEFT_STICK_DIGITAL_DOWN)}},
                       {Control::LEFT, {b(G::DPAD_LEFT), b(G::LEFT_STICK_DIGITAL_LEFT)}},
                       {Control::RIGHT, {b(G::DPAD_RIGHT), b(G::LEFT_STICK_DIGITAL_RIGHT)}},
                       {Control::PAUSE, {b(G::START)}},
                       {Control::RESET, {b(G::Y)}},
                   });
}

// Adds to the pad's existing bindings; controls absent from the map are left as they are.
void Controls::addGamepad(int id, const std::map<Control, std::vector<int>>& buttonMap) {
    // std::map walks the controls in enumeration order.
    for (const auto& [control, buttons] : buttonMap) bindButtons(control, id, buttons);
}
