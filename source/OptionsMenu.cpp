/*
 * Runs the options screen as two levels over one row group: first the category names, then the
 * entries of the chosen category. isCat tells which level is listed, curSelected indexes the rows
 * on screen, and currentSelectedCat points at the opened category. Each update handles BACK and
 * the selection keys first, then LEFT and RIGHT, RESET and ACCEPT, so a step or press acts on the
 * row selected in that same frame. The bottom line shows the note offset, which LEFT and RIGHT
 * change, unless a value entry is selected; such an entry takes those keys and writes the line
 * itself.
 */
#include "OptionsMenu.h"

#include "Alphabet.h"
#include "HelperFunctions.h"
#include "MainMenuState.h"
#include "Options.h"
#include "Paths.h"
#include "PlayerSettings.h"
#include "Settings.h"
#include "app/FlxG.h"
#include "display/FlxSprite.h"
#include "text/FlxText.h"
#include "util/Std.h"

using namespace flixel;

// Points at the live screen's bottom line so that option entries can write to it; create sets it
// and destroy clears it.
std::shared_ptr<FlxText> OptionsMenu::versionShit;

namespace {
const char* const OFFSET_FORM = "Offset (Left, Right, Shift for slow): ";
const char* const DESCRIPTION = " - Description - ";
constexpr double OFFSET_STEP = 0.1;

std::shared_ptr<OptionCatagory::List> list(std::initializer_list<std::shared_ptr<Option>> entries) {
    return std::make_shared<OptionCatagory::List>(entries);
}
} // namespace

// Categories are added here and not while the screen runs, so the pointer into options that update
// keeps stays valid. PlayerSettings::player1 must be set before this runs.
OptionsMenu::OptionsMenu() {
    options.emplace_back(
        "Gameplay",
        list({Option::make<DFJKOption>(PlayerSettings::player1->controls),
              Option::make<GhostTapOption>(
                  "Ghost Tapping is when you tap a direction and it doesn't give you a miss."),
              Option::make<Judgement>("Customize your Hit Timings (LEFT or RIGHT)"),
              Option::make<FPSCapOption>("Cap your FPS (Left for -10, Right for +10. SHIFT to go faster)"),
              Option::make<ScrollSpeedOption>(
                  "Change your scroll speed (Left for -0.1, right for +0.1. If its at 1, it will be chart dependent)"),
              Option::make<AccuracyDOption>(
                  "Change how accuracy is calculated. (Accurate = Simple, Complex = Milisecond Based)"),
              Option::make<CustomizeGameplay>("Drag'n'Drop Gameplay Modules around to your preference")}));
    options.emplace_back(
        "Appearance",
        list({Option::make<SongPositionOption>("Show the songs current position (as a bar)"),
              Option::make<DownscrollOption>("Change the layout of the strumline."),
              Option::make<DistractionsAndEffectsOption>("Toggle stage distractions that can hinder your gameplay."),
              Option::make<RainbowFPSOption>("Make the FPS Counter Rainbow (Only works with the FPS Counter toggled on)"),
              Option::make<AccuracyOption>("Display accuracy information."),
              Option::make<NPSDisplayOption>("Shows your current Notes Per Second.")}));
    options.emplace_back("Misc", list({Option::make<FPSOption>("Toggle the FPS Counter"),
                                       Option::make<ReplayOption>("View replays"),
                                       Option::make<WatermarkOption>("Turn off all watermarks from the engine.")}));
}

void OptionsMenu::styleBackdrop(FlxSprite& backdrop) {
    backdrop.color = 0xFFEA71FD;
    backdrop.setGraphicSize(static_cast<int>(backdrop.width * 1.1));
    // The hitbox has to take the enlarged size before centring, which works from the hitbox.
    backdrop.updateHitbox();
    backdrop.screenCenter();
    backdrop.antialiasing = true;
}

std::shared_ptr<Alphabet> OptionsMenu::makeRow(const std::string& text, int index) const {
    auto row = std::make_shared<Alphabet>(0, 30 + 70 * index, text, true, false);
    row->isMenuItem = true;
    return row;
}

void OptionsMenu::listGroups() {
    grpControls->clear();
    for (size_t i = 0; i < options.size(); ++i) {
        auto row = makeRow(options[i].getName(), static_cast<int>(i));
        row->targetY = static_cast<double>(i);
        grpControls->add(row);
    }
}

void OptionsMenu::listEntries(const OptionCatagory& group) {
    grpControls->clear();
    const OptionCatagory::List& entries = group.getOptions();
    for (size_t i = 0; i < entries.size(); ++i) {
        auto row = makeRow(entries[i]->getDisplay(), static_cast<int>(i));
        row->targetY = static_cast<double>(i);
        grpControls->add(row);
    }
}

void OptionsMenu::create() {
    auto bg = std::make_shared<FlxSprite>();
    bg->loadGraphic(Paths::image("menuDesat"));
    styleBackdrop(*bg);
    add(bg);

    // The group must exist before listGroups fills it, and it is added after the backdrop so the
    // rows draw on top.
    grpControls = std::make_shared<FlxTypedGroup<Alphabet>>();
    add(grpControls);
    listGroups();

    currentDescription = "none";

    line = std::make_shared<FlxText>(5, FlxG::height - 18, 0,
                                     "Offset (Left, Right): " + Std::string(Settings::offset.get()) +
                                         DESCRIPTION + currentDescription,
                                     12);
    line->scrollFactor.set(0, 0);
    line->setFormat("VCR OSD Mono", 16, FlxColor::WHITE, "left", FlxTextBorderStyle::OUTLINE, FlxColor::BLACK);
    versionShit = line;
    add(line);

    MusicBeatState::create();
}

void OptionsMenu::writeOffsetLine() {
    lineText.clear();
    lineText += OFFSET_FORM;
    lineText += Std::string(HelperFunctions::truncateFloat(Settings::offset.get(), 2));
    lineText += DESCRIPTION;
    lineText += currentDescription;
    line->setText(lineText);
}

// With SHIFT one press gives one step of 0.1; without it the offset moves on every frame the key
// is held, so 30 frames add about 3. RIGHT wins when both keys are down.
void OptionsMenu::stepOffset() {
    const bool shift = FlxG::keys.pressed(FlxKey::SHIFT);
    double change = 0;
    if (shift) {
        if (FlxG::keys.justPressed(FlxKey::RIGHT)) change = OFFSET_STEP;
        else if (FlxG::keys.justPressed(FlxKey::LEFT)) change = -OFFSET_STEP;
    } else {
        if (FlxG::keys.pressed(FlxKey::RIGHT)) change = OFFSET_STEP;
        else if (FlxG::keys.pressed(FlxKey::LEFT)) change = -OFFSET_STEP;
    }
    if (change != 0) Settings::offset.set(Settings::offset.get() + change);
}

void OptionsMenu::update(double elapsed) {
    MusicBeatState::update(elapsed);
    Controls& c = controls();

    if (c.BACK()) {
        if (!isCat) {
            FlxG::switchState(std::make_shared<MainMenuState>());
        } else {
            isCat = false;
            listGroups();
            curSelected = 0;
        }
    }
    if (c.UP_P()) changeSelection(-1);
    if (c.DOWN_P()) changeSelection(1);

    // Found after BACK and the selection keys have run; it stays null on the category level and in
    // an empty category.
    Option* selected = nullptr;
    if (isCat && currentSelectedCat) {
        const OptionCatagory::List& entries = currentSelectedCat->getOptions();
        if (curSelected >= 0 && curSelected < static_cast<int>(entries.size()))
            selected = entries[static_cast<size_t>(curSelected)].get();
    }
    if (selected && selected->getAccept()) {
        // The entry writes the bottom line itself.
        if (FlxG::keys.pressed(FlxKey::SHIFT)) {
            // Here SHIFT means a step on every frame while the key is held, the reverse of
            // stepOffset, where it slows the change to one step per press.
            if (FlxG::keys.pressed(FlxKey::RIGHT)) selected->right();
            if (FlxG::keys.pressed(FlxKey::LEFT)) selected->left();
        } else {
            if (FlxG::keys.justPressed(FlxKey::RIGHT)) selected->right();
            if (FlxG::keys.justPressed(FlxKey::LEFT)) selected->left();
        }
    } else {
        stepOffset();
        writeOffsetLine();
    }

    // Works on both levels; the line was already written this frame, so the zero shows up on a
    // later update.
    if (c.RESET()) Settings::offset.set(0);

    if (c.ACCEPT()) {
        if (isCat) {
            if (selected && selected->press()) {
                // The new row takes the old one's slot: the group fills its first hole.
                auto old = grpControls->members[static_cast<size_t>(curSelected)];
                grpControls->remove(old);
                grpControls->add(makeRow(selected->getDisplay(), curSelected));
            }
        } else {
            currentSelectedCat = &options[static_cast<size_t>(curSelected)];
            isCat = true;
            listEntries(*currentSelectedCat);
            curSelected = 0;
        }
    }

    // Runs at the end of every update, after the frame's setting changes.
    FlxG::save.flush();
}

// Wraps at both ends for steps of one: with seven rows, down from 6 gives 7 and then 0, and up
// from 0 gives -1 and then 6. An empty list returns before an index is used.
void OptionsMenu::changeSelection(int change) {
    FlxG::sound.play(Paths::sound("scrollMenu"), 0.4);
    const int count = static_cast<int>(grpControls->length());
    if (count == 0) return;
    curSelected += change;
    if (curSelected < 0) curSelected = count - 1;
    if (curSelected >= count) curSelected = 0;

    if (isCat && currentSelectedCat)
        currentDescription = currentSelectedCat->getOptions()[static_cast<size_t>(curSelected)]->getDescription();
    else
        currentDescription = "Please select a catagory";
    // On a value entry this offset text stays until the entry's first step replaces it, since
    // update does not write the line there.
    writeOffsetLine();

    Alphabet::selectRow(*grpControls, curSelected);
}

void OptionsMenu::destroy() {
    // Clears the shared pointer only if it still refers to this screen's line, so a newer screen
    // that has already set its own keeps it.
    if (versionShit == line) versionShit = nullptr;
    MusicBeatState::destroy();
}
