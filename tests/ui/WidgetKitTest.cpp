// The widget kit on a headless screen, driven by real mouse, key and text events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/FlxG.h"
#include "app/FlxUIState.h"
#include "input/FlxKey.h"
#include "platform/headless/HeadlessGame.h"
#include "text/FlxUIText.h"
#include "ui/FlxButton.h"
#include "ui/FlxUI.h"
#include "ui/FlxUICheckBox.h"
#include "ui/FlxUIDropDownMenu.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUINumericStepper.h"
#include "ui/FlxUITabMenu.h"

using namespace flixel;

namespace {

constexpr double FRAME = 1.0 / 120;

// A screen that records the widget events it hears.
class UIScreen : public FlxUIState {
public:
    // The sender pointers serve for comparing identity; they do not keep the widgets alive.
    std::vector<std::pair<std::string, FlxBasic*>> events;
    void getEvent(const std::string& id, FlxBasic* sender, const std::any&, const std::vector<std::any>&) override {
        events.emplace_back(id, sender);
    }
};

// Runs a headless game with a UIScreen as its state. The input helpers queue platform events and
// then step a frame, so a widget sees them through the normal update and a test can check the
// result right after the call.
class WidgetKit : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<HeadlessGame>();
        game->start([] { return std::make_shared<UIScreen>(); });
        // One frame is run before the test body, which works on the current state through
        // screen().
        step();
    }
    void TearDown() override { game.reset(); }

    // Valid only while a UIScreen is the current state: for another state the cast gives null.
    UIScreen& screen() { return *dynamic_cast<UIScreen*>(FlxG::state()); }
    // Puts a widget on the screen and hands it back typed. With a scroll factor of 0 its position
    // does not follow the camera, so tests can use the same numbers for widgets and the mouse.
    // Widgets added later lie over earlier ones.
    template <typename T>
    std::shared_ptr<T> place(std::shared_ptr<T> widget) {
        widget->scrollFactor.set(0, 0);
        screen().add(widget);
        return widget;
    }

    void step(int n = 1) { game->step(n, FRAME); }
    void press(double x, double y) {
        // The pointer is moved before the button event, so the press is judged at the new place.
        game->platform.pushMouseMove(x, y);
        game->platform.pushMouseButton(0, true, x, y);
        step();
    }
    void release(double x, double y) {
        game->platform.pushMouseMove(x, y);
        game->platform.pushMouseButton(0, false, x, y);
        step();
    }
    // Takes two frames: the press and the release are each seen in a frame of their own.
    void click(double x, double y) {
        press(x, y);
        release(x, y);
    }
    void key(FlxKey k) {
        // Down and up are queued for the same frame, so a quick tap must still count as a key
        // press.
        game->platform.pushKey(k, true);
        game->platform.pushKey(k, false);
        step();
    }
    void type(const std::string& utf8) {
        // Text arrives as its own kind of event, apart from key presses.
        game->platform.pushText(utf8);
        step();
    }

    std::unique_ptr<HeadlessGame> game;
};

TEST_F(WidgetKit, ButtonsActOnReleaseOverThem) {
    int clicks = 0;
    auto button = place(std::make_shared<FlxButton>(100, 100, "Save", [&] { ++clicks; }));
    // The default size puts 110, 110 inside the button and 300, 300 outside it.
    EXPECT_EQ(button->width, 80);
    EXPECT_EQ(button->height, 20);
    press(110, 110);
    EXPECT_EQ(clicks, 0) << "a press alone does nothing";
    release(110, 110);
    EXPECT_EQ(clicks, 1);
    // Pressed on it, released off it; pressed off it, released on it.
    press(110, 110);
    release(300, 300);
    press(300, 300);
    release(110, 110);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetKit, TabsAreOrderedByNameAndOnlyTheSelectedOneWorks) {
    // Given as Song, Section, Note but sorted by name, so the indices are Note 0, Section 1 and
    // Song 2.
    auto menu = place(std::make_shared<FlxUITabMenu>(
        std::vector<FlxUITabMenu::Tab>{{"Song", "Song"}, {"Section", "Section"}, {"Note", "Note"}}, 640, 20));
    menu->resize(300, 400);
    int songClicks = 0, noteClicks = 0;
    auto song = std::make_shared<FlxUI>("Song");
    song->add(std::make_shared<FlxButton>(10, 10, "A", [&] { ++songClicks; }));
    auto field = std::make_shared<FlxUIInputText>(10, 50, 70, "abc");
    song->add(field);
    auto note = std::make_shared<FlxUI>("Note");
    // Below the panel's bottom edge, as "Alt Animation" is.
    note->add(std::make_shared<FlxButton>(10, 400, "B", [&] { ++noteClicks; }));
    menu->addGroup(song);
    EXPECT_EQ(menu->selected_tab(), 0) << "the first group added selects tab 0";
    menu->addGroup(note);
    // Index 0 is Note, so the Song group added first is not the page shown.
    EXPECT_EQ(menu->selected_tab_id(), "Note");

    // Tab buttons across the width in name order: Note, Section, Song.
    click(640 + 250, 30);
    // Three tabs share the width of 300, 100 each, so an offset of 250 falls in the third.
    EXPECT_EQ(menu->selected_tab(), 2);
    EXPECT_EQ(menu->selected_tab_id(), "Song");
    // Page content is reckoned from 640, 40. The button at 10, 10 therefore covers y 50 to 70, and
    // 55 hits it.
    click(650 + 20, 40 + 15);
    EXPECT_EQ(songClicks, 1);
    click(650 + 20, 40 + 420);
    EXPECT_EQ(noteClicks, 0) << "a hidden tab takes no input";
    click(650 + 20, 40 + 55);
    EXPECT_TRUE(field->hasFocus());

    menu->set_selected_tab(0);
    EXPECT_FALSE(field->hasFocus()) << "hiding a tab drops the focus inside it";
    EXPECT_FALSE(FlxUIInputText::anyHasFocus());
    // The button sits at 400 in a menu resized to a height of 400, so the panel's edge must not
    // cut off its input.
    click(650 + 20, 40 + 405);
    EXPECT_EQ(noteClicks, 1) << "content below the panel still works";
    EXPECT_FALSE(song->visible);
    EXPECT_TRUE(note->visible);
}

TEST_F(WidgetKit, SteppersStepClampAndReport) {
    auto stepper = place(std::make_shared<FlxUINumericStepper>(100, 100, 0.1, 0.1, 0, 0.35, 1));
    EXPECT_LE(stepper->width, 90);
    EXPECT_LE(stepper->height, 15);
    // The value field comes first, then minus, then plus; the extra 5 lands inside the button.
    const double plusX = 100 + FlxUINumericStepper::VALUE_WIDTH + FlxUINumericStepper::BUTTON + 5;
    const double minusX = 100 + FlxUINumericStepper::VALUE_WIDTH + 5;
    click(plusX, 105);
    ASSERT_EQ(screen().events.size(), 1u);
    EXPECT_EQ(screen().events[0].first, "change_numeric_stepper");
    EXPECT_EQ(screen().events[0].second, stepper.get());
    // The plain sum, shown rounded.
    EXPECT_EQ(stepper->value(), 0.1 + 0.1);
    click(plusX, 105);
    // In doubles this sum is 0.30000000000000004. The value keeps it, and only the shown text is
    // rounded to one decimal.
    EXPECT_EQ(stepper->value(), 0.1 + 0.1 + 0.1);
    EXPECT_EQ(stepper->text(), "0.3");
    click(plusX, 105);
    // The step would lead to 0.4, above the maximum of 0.35.
    EXPECT_EQ(stepper->value(), 0.35) << "clamped to the maximum";
    EXPECT_EQ(screen().events.size(), 3u) << "a clamped step still reports";
    click(minusX, 105);
    // Stepping down starts from the clamped 0.35, not from the 0.4 that was never stored.
    EXPECT_NEAR(stepper->value(), 0.25, 1e-12);

    // Set from code: clamped, silent.
    stepper->setValue(-5);
    EXPECT_EQ(stepper->value(), 0);
    // Still the four events of the four clicks, so setValue() added none.
    EXPECT_EQ(screen().events.size(), 4u);
    // A maximum below the minimum leaves the minimum.
    FlxUINumericStepper upsideDown(0, 0, 1, 3, 0, -40, 0);
    // The start value 3 and the 12 set below both end at the minimum 0, although the maximum is
    // -40.
    EXPECT_EQ(upsideDown.value(), 0);
    upsideDown.setValue(12);
    EXPECT_EQ(upsideDown.value(), 0);
}

TEST_F(WidgetKit, CheckBoxesToggleOnClicksAndAreSilentFromCode) {
    int calls = 0;
    std::shared_ptr<FlxUICheckBox> box;
    box = place(std::make_shared<FlxUICheckBox>(100, 100, "Mute Instrumental (in editor)", 100, [&] {
        ++calls;
        // On the first click no event has been recorded yet, and on the second only the first
        // click's. An event sent before the callback would make it 2 the second time.
        EXPECT_TRUE(screen().events.empty() || screen().events.size() == 1u) << "the callback comes first";
    }));
    // The height stays that of one row even though the wrapped label is taller.
    EXPECT_LE(box->height, 15);
    EXPECT_EQ(box->getLabel().text(), "Mute Instrumental (in editor)");
    EXPECT_GT(box->getLabel().numLines(), 1) << "the label wraps at its width";

    click(105, 105);
    EXPECT_TRUE(box->checked());
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(screen().events.size(), 1u);
    EXPECT_EQ(screen().events[0].first, "click_check_box");
    // The label is part of it too.
    click(100 + FlxUICheckBox::BOX + 10, 105);
    EXPECT_FALSE(box->checked());
    EXPECT_EQ(calls, 2);

    box->setChecked(true);
    EXPECT_TRUE(box->checked());
    // Neither the callback nor the event count has moved since the second click.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(screen().events.size(), 2u);
    // Past the label's text, inside its field width: not the box.
    click(100 + FlxUICheckBox::BOX + 3 + 99, 100 + 40);
    // The box was checked from code, so a click that counted would have unchecked it.
    EXPECT_TRUE(box->checked());
}

TEST_F(WidgetKit, TextFieldsFocusEditAndScroll) {
    auto field = place(std::make_shared<FlxUIInputText>(100, 100, 70, "ab", 8));
    EXPECT_LE(field->height, 15);
    // Sent before the first click, when the field has no focus.
    type("x");
    EXPECT_EQ(field->text(), "ab") << "no focus, no typing";

    click(100 + 68, 105);
    ASSERT_TRUE(field->hasFocus());
    // The click at 68 in a field 70 wide lies past the two letters, so the caret goes to the end.
    EXPECT_EQ(field->caretIndex(), 2u) << "the caret goes where the click was";
    type("ç");
    type("d");
    EXPECT_EQ(field->text(), "abçd");
    // Two steps left cross "d" and "ç", leaving the caret after "b". BACKSPACE then removes "b"
    // and DELETE removes "ç", which is two bytes in UTF-8, so moves and deletions go by character.
    key(FlxKey::LEFT);
    key(FlxKey::LEFT);
    key(FlxKey::BACKSPACE);
    EXPECT_EQ(field->text(), "açd");
    key(FlxKey::DELETE);
    EXPECT_EQ(field->text(), "ad") << "DELETE removes the whole character after the caret";
    key(FlxKey::HOME);
    type("<");
    key(FlxKey::END);
    type(">");
    EXPECT_EQ(field->text(), "<ad>");
    // At the end of the text there is nowhere further right to go.
    key(FlxKey::RIGHT);
    type("\t\n");
    EXPECT_EQ(field->text(), "<ad>") << "control characters are not taken";

    // Wide text scrolls: the caret stays inside the field.
    type("a long song name that does not fit");
    // The caret index is measured in bytes, the same unit as the string's size.
    EXPECT_EQ(field->caretIndex(), field->text().size());
    click(100 + 2, 105);
    // In unscrolled text a click at the left edge would put the caret at 0.
    EXPECT_GT(field->caretIndex(), 0u) << "the scrolled text is under the pointer";

    key(FlxKey::ENTER);
    EXPECT_FALSE(field->hasFocus());
    click(100 + 10, 105);
    EXPECT_TRUE(FlxUIInputText::anyHasFocus());
    click(500, 500);
    EXPECT_FALSE(FlxUIInputText::anyHasFocus()) << "a click elsewhere unfocuses";
}

TEST_F(WidgetKit, OneFieldHasTheFocusAtATime) {
    auto a = place(std::make_shared<FlxUIInputText>(100, 100, 70, "a"));
    auto b = place(std::make_shared<FlxUIInputText>(100, 200, 70, "b"));
    click(110, 105);
    click(110, 205);
    // The first field loses the focus by the click on the second, with no call of its own.
    EXPECT_FALSE(a->hasFocus());
    EXPECT_TRUE(b->hasFocus());
    type("!");
    EXPECT_EQ(a->text(), "a");
    EXPECT_EQ(b->text(), "b!");
}

TEST_F(WidgetKit, DropDownListsTakeTheClicksUnderThem) {
    int under = 0;
    // Added first, so the open list lies over it.
    auto button = place(std::make_shared<FlxButton>(100, 130, "Under", [&] { ++under; }));
    std::vector<std::string> picked;
    // The true makes the ids positions in the list, so "shadow" is reported as "1".
    auto menu = place(std::make_shared<FlxUIDropDownMenu>(
        100, 100, FlxUIDropDownMenu::makeStrIdLabelArray({"bf", "shadow", "bonus", "gf"}, true),
        [&](const std::string& id) { picked.push_back(id); }));
    EXPECT_LE(menu->width, 125);
    EXPECT_LE(menu->height, 15);
    // "dad" is not among the entries; it is shown without being picked.
    menu->setSelectedLabel("dad");
    EXPECT_EQ(menu->selectedLabel(), "dad") << "any label can be shown";

    click(150, 105);
    ASSERT_TRUE(menu->isOpen());
    // The second entry lies over the button.
    const double second = 100 + FlxUIDropDownMenu::ROW + 1 + FlxUIDropDownMenu::ROW + 5;
    // These guards keep the test meaningful: should the row height change so that the second entry
    // no longer lies over the button at 130 to 150, it stops here.
    ASSERT_GT(second, 130);
    ASSERT_LT(second, 150);
    click(150, second);
    // The callback gets the id, while selectedLabel() gives the label.
    EXPECT_EQ(picked, std::vector<std::string>{"1"});
    EXPECT_EQ(menu->selectedLabel(), "shadow");
    EXPECT_FALSE(menu->isOpen());
    // The open list took the whole click, so neither its press nor its release reached the button.
    EXPECT_EQ(under, 0);

    click(150, 105);
    click(600, 600);
    EXPECT_FALSE(menu->isOpen()) << "a click elsewhere closes the list";
    click(150, 140);
    EXPECT_EQ(under, 1) << "with the list closed the button is reachable";
}

} // namespace
