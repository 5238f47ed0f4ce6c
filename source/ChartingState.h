#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MusicBeatState.h"
#include "SectionNote.h"
#include "display/FlxTypedGroup.h"

namespace flixel {
class Event;
class FileReference;
class FlxButton;
class FlxSound;
class FlxSprite;
class FlxText;
class FlxTiledSprite;
class FlxUI;
class FlxUICheckBox;
class FlxUIDropDownMenu;
class FlxUIInputText;
class FlxUINumericStepper;
class FlxUITabMenu;
class FlxUIText;
} // namespace flixel
class Boyfriend;
class Character;
class HealthIcon;
class Note;
class Section;
class Song;

// The chart editor: one section of the chart at a time on an eight-column grid (four lanes
// for each singer, one row per step), the instrumental and voices under a moving strum line,
// note, section and song settings in a tab menu, play-testing, and saving as JSON (a save
// dialog, and an autosave after every added note). It edits PlayState::SONG in place.
class ChartingState : public MusicBeatState {
public:
    static constexpr int GRID_SIZE = 40;
    // The section to reopen; set when play-testing starts.
    static int lastSection;

    ChartingState();
    ~ChartingState() override;

    void create() override;
    void update(double elapsed) override;
    void beatHit() override;
    void destroy() override;
    std::shared_ptr<flixel::FlxState> recreate() const override;
    void getEvent(const std::string& id, flixel::FlxBasic* sender, const std::any& data,
                  const std::vector<std::any>& params) override;

    // --- model and grid ---
    void addSection(int steps = 16);
    void updateGrid();
    void updateHeads();
    double getYfromStrum(double time) const;
    double getStrumTime(double y) const;
    double sectionStartTime() const;
    int recalculateSteps();

    // --- input and playback ---
    void loadSong(const std::string& songName);
    // A copy of the rendered note's entry, or (null) one at the pointer.
    void addNote(const Note* note = nullptr);
    void deleteNote(const std::shared_ptr<Note>& note);
    void selectNote(const Note& note);
    void changeNoteSustain(double value);
    void changeSection(int sectionIndex = 0, bool followMusic = true);
    void resetSection(bool toSongStart = false);
    void copySection(int sectionsBack = 1);
    void clearSection();
    // The "Swap section" and "Reset" buttons.
    void swapSection();
    void clearAllSections();

    // --- tabs ---
    void addSongUI();
    void addSectionUI();
    void addNoteUI();
    void updateSectionUI();
    void updateNoteUI();

    // --- save and load ---
    void saveLevel();
    void onSaveComplete(flixel::Event& event);
    void onSaveCancel(flixel::Event& event);
    void onSaveError(flixel::Event& event);
    void autosaveSong();
    void loadAutosave();
    void loadJson(const std::string& songName);
    // Where the save dialog starts: charts/ beside the save file.
    static std::string chartsFolder();

    // The entry the selection stands for: the live one while it sits in the chart, else the
    // copy taken when it was selected (which edits nothing). Null with no selection.
    SectionNote* selectedEntry();
    // The entry a rendered note of the shown section stands for (null for other sprites).
    const SectionNote* entryOf(const Note* note) const;
    // The save failures shown in the editor until the next save of their kind succeeds.
    std::string saveProblem() const;

    std::shared_ptr<flixel::FileReference> _file;
    std::shared_ptr<flixel::FlxUITabMenu> UI_box;
    int curSection = 0;
    std::shared_ptr<flixel::FlxText> bpmTxt;
    std::shared_ptr<flixel::FlxSprite> strumLine;
    std::shared_ptr<flixel::FlxUIText> writingNotesText;
    std::shared_ptr<flixel::FlxSprite> dummyArrow;
    std::shared_ptr<flixel::FlxTypedGroup<Note>> curRenderedNotes;
    std::shared_ptr<flixel::FlxTypedGroup<flixel::FlxSprite>> curRenderedSustains;
    std::shared_ptr<flixel::FlxTiledSprite> gridBG;
    std::shared_ptr<Song> _song;
    std::shared_ptr<flixel::FlxUIInputText> typingShit;
    int tempBpm = 0;
    std::shared_ptr<flixel::FlxSprite> gridBlackLine;
    std::shared_ptr<flixel::FlxSound> vocals;
    std::shared_ptr<Character> player2;
    std::shared_ptr<Boyfriend> player1;
    std::shared_ptr<HealthIcon> leftIcon;
    std::shared_ptr<HealthIcon> rightIcon;
    // The note last deleted, or the rendered note of the selected entry (shared: it outlives
    // the grid it came from).
    std::shared_ptr<Note> lastNote;
    std::shared_ptr<flixel::FlxUINumericStepper> stepperLength;
    std::shared_ptr<flixel::FlxUICheckBox> check_mustHitSection;
    std::shared_ptr<flixel::FlxUICheckBox> check_changeBPM;
    std::shared_ptr<flixel::FlxUINumericStepper> stepperSectionBPM;
    std::shared_ptr<flixel::FlxUICheckBox> check_altAnim;
    std::shared_ptr<flixel::FlxUINumericStepper> stepperSusLength;
    std::shared_ptr<flixel::FlxUI> tab_group_note;
    bool writingNotes = false;

private:
    struct SelectedNote {
        size_t section = 0;
        uint64_t id = 0;
        SectionNote detached;
    };

    Section& shownSection();
    const Section& shownSection() const;
    double shownLength() const;
    // The remainder that places a time in the shown section (none for a length of 0 or less).
    double inSection(double offset) const;
    bool pointerInGrid() const;
    // Whether the pointer is over the tab menu or an open list (grid clicks do not go through).
    bool pointerOnPanel() const;
    void select(size_t sectionIndex, size_t entryIndex);
    void setSustain(SectionNote& entry, double sustain);
    void refreshSaveStatus();
    void removeFileListeners();
    std::string suggestedFileName() const;

    std::optional<SelectedNote> curSelectedNote;
    // Parallel to curRenderedNotes->members: the entries they were drawn from.
    std::vector<SectionNote> renderedEntries;
    SectionNote lastNoteEntry;
    std::vector<std::string> characters;
    std::shared_ptr<flixel::FlxText> saveStatus;
    std::string dialogProblem;
    std::string autosaveProblem;
    int fileHandles[3] = {0, 0, 0};
    // Handlers of save dialogs still open when the editor ends check this first.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
