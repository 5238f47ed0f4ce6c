#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MusicBeatState.h"
#include "OptionCatagory.h"
#include "display/FlxTypedGroup.h"

namespace flixel {
class FlxSprite;
class FlxText;
} // namespace flixel
class Alphabet;

// The options screen: the settings groups, then one group's entries, in one list of letter
// rows; LEFT and RIGHT step a value entry, or else the global note offset. The save is
// flushed every frame (an unchanged record writes nothing), so no way out loses a change.
class OptionsMenu : public MusicBeatState {
public:
    OptionsMenu();

    // The bottom line of the options screen created last, rewritten by the value entries;
    // null while no options screen is alive.
    static std::shared_ptr<flixel::FlxText> versionShit;

    int curSelected = 0;
    std::vector<OptionCatagory> options;
    std::string currentDescription;
    std::shared_ptr<flixel::FlxTypedGroup<Alphabet>> grpControls;
    // Null until a group is entered.
    const OptionCatagory* currentSelectedCat = nullptr;
    bool isCat = false;

    void create() override;
    void update(double elapsed) override;
    void changeSelection(int change = 0);
    void destroy() override;

    // The tinted, slightly enlarged backdrop of the options screens.
    static void styleBackdrop(flixel::FlxSprite& backdrop);

private:
    std::shared_ptr<Alphabet> makeRow(const std::string& text, int index) const;
    // The group names as rows.
    void listGroups();
    void listEntries(const OptionCatagory& group);
    // The line's second form, built in place so a steady frame allocates nothing.
    void writeOffsetLine();
    void stepOffset();

    std::shared_ptr<flixel::FlxText> line;
    std::string lineText;
};
