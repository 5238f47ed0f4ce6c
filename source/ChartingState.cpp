/*
 * Edits one song's chart a section at a time, with the notes on a grid beside the playing music.
 * _song holds the data and curSection picks the part shown; updateGrid() rebuilds the sprites from
 * them, so an edit changes the section first and redraws afterwards. Each frame update() reads the
 * music's clock, handles notes, playback and section keys, and writes the tempo back to the song.
 * Loading a chart replaces PlayState::SONG and restarts the screen, whose create() picks the new
 * song up.
 */
#include "ChartingState.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "Boyfriend.h"
#include "Character.h"
#include "Conductor.h"
#include "Controls.h"
#include "CoolUtil.h"
#include "HealthIcon.h"
#include "HelperFunctions.h"
#include "Note.h"
#include "NoteSkins.h"
#include "PathGuard.h"
#include "Paths.h"
#include "PlayState.h"
#include "Section.h"
#include "Song.h"
#include "app/FileReference.h"
#include "app/FlxG.h"
#include "app/IOErrorEvent.h"
#include "display/FlxGridOverlay.h"
#include "display/FlxTiledSprite.h"
#include "input/FlxKey.h"
#include "sound/FlxSound.h"
#include "text/FlxText.h"
#include "text/FlxUIText.h"
#include "ui/FlxButton.h"
#include "ui/FlxUI.h"
#include "ui/FlxUICheckBox.h"
#include "ui/FlxUIDropDownMenu.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUINumericStepper.h"
#include "ui/FlxUIStyle.h"
#include "ui/FlxUITabMenu.h"
#include "util/Log.h"
#include "util/Std.h"

using namespace flixel;

// Static so that it outlives the screen: ENTER stores the section here and the next create()
// reopens it.
int ChartingState::lastSection = 0;

namespace {

// The whole-number part, as the game cuts numbers it stores as whole.
int whole(double v) { return Std::int_(v); }

// Columns 0-3 and 4-7 are two halves with the same four lanes, so column 6 gives lane 2.
int laneOf(double data) { return whole(data) % 4; }

// Sprite sizes are ints; a taller bar or line than this never shows more.
constexpr double MAX_SPRITE_SIDE = 1 << 24;
// Converting NaN, infinity or a value too large for int is undefined, so those are dealt with
// before the cast: the first two, like negatives, give 0, and large sizes stop at 16777216.
int pixelSize(double v) {
    if (!std::isfinite(v) || v < 0) return 0;
    return static_cast<int>(std::min(v, MAX_SPRITE_SIDE));
}

// Counts from 1 because select() reads an id of 0 as "none given yet".
uint64_t newEntryId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Creates an empty sound if there is none, so callers need no null check. Don't keep the reference
// across loadSong(), which may replace the sound.
FlxSound& music() {
    if (!FlxG::sound.music) FlxG::sound.music = std::make_shared<FlxSound>();
    return *FlxG::sound.music;
}

} // namespace

ChartingState::ChartingState()
    : player2(std::make_shared<Character>(0, 0, "dad")), player1(std::make_shared<Boyfriend>(0, 0, "bf")) {}

ChartingState::~ChartingState() = default;

std::shared_ptr<FlxState> ChartingState::recreate() const { return std::make_shared<ChartingState>(); }

// ---------------------------------------------------------------------------------------
// Model and grid
// ---------------------------------------------------------------------------------------

Section& ChartingState::shownSection() { return _song->notes[static_cast<size_t>(curSection)]; }
// curSection must index an existing section; nothing is checked here. create() clamps it and
// changeSection() refuses other values. The reference is lost when addSection() grows the list.
const Section& ChartingState::shownSection() const { return _song->notes[static_cast<size_t>(curSection)]; }
double ChartingState::shownLength() const { return shownSection().lengthInSteps; }

// Wraps a time counted from the section's start into the section's own span. With 100 ms steps and
// 16 steps the span is 1600, so 1700 becomes 100; a negative offset stays negative, as fmod keeps
// the sign.
double ChartingState::inSection(double offset) const {
    const double span = Conductor::stepCrochet * shownLength();
    // A section of no length has no rows: times are placed as they are.
    if (!(span > 0) || !std::isfinite(span)) return offset;
    return std::fmod(offset, span);
}

void ChartingState::addSection(int steps) {
    Section sec(steps);
    sec.bpm = _song->bpm;
    _song->notes.push_back(std::move(sec));
    _song->markSet(Song::NOTES);
}

// The grid's height stands for 16 steps. With 100 ms steps and a height of 640, a time of 400 lies
// 160 below the top.
double ChartingState::getYfromStrum(double time) const {
    return gridBG->y + time / (16 * Conductor::stepCrochet) * gridBG->height;
}

// The inverse of getYfromStrum(). The result counts from the section's start, so a caller storing
// a note adds sectionStartTime(). A grid without height gives 0 instead of a division by zero.
double ChartingState::getStrumTime(double y) const {
    if (!(gridBG->height > 0)) return 0;
    return (y - gridBG->y) / gridBG->height * 16 * Conductor::stepCrochet;
}

// Adds up four beats for each earlier section at the tempo in force there, in milliseconds. One
// section at 150 BPM and one at 100 give 1600 + 2400 = 4000. The shown section's own tempo plays
// no part, since it takes effect only from this point.
double ChartingState::sectionStartTime() const {
    int daBPM = whole(_song->bpm);
    double daPos = 0;
    for (int i = 0; i < curSection && i < static_cast<int>(_song->notes.size()); ++i) {
        const Section& sec = _song->notes[static_cast<size_t>(i)];
        // A stored tempo of 0 or less is ignored: the previous one runs on.
        if (sec.changeBPM && whole(sec.bpm) > 0) daBPM = whole(sec.bpm);
        if (daBPM > 0) daPos += 4 * (60000.0 / daBPM);
    }
    return daPos;
}

// Takes the step from the music's clock instead of counting frames, so pausing and scrubbing leave
// it right.
int ChartingState::recalculateSteps() {
    curStep = Conductor::stepAt(music().time(), true);
    updateBeat();
    return curStep;
}

void ChartingState::updateHeads() {
    // The checkbox decides, not the section, so updateSectionUI() sets the box before it calls
    // updateHeads(). Until the box exists it counts as unchecked.
    const bool mustHit = check_mustHitSection && check_mustHitSection->checked();
    leftIcon->animation.play(mustHit ? "bf" : "dad");
    rightIcon->animation.play(mustHit ? "dad" : "bf");
}

// Rebuilds the grid, the middle line, the tempo, the notes and the sustain bars from the shown
// section. The sprites are copies of the data, so a change to the section's notes, length or tempo
// shows only after this call.
void ChartingState::updateGrid() {
    const Section& sec = shownSection();
    // A negative length would ask for a grid of negative height.
    const double rows = std::max(0.0, sec.lengthInSteps);

    // The grid takes the old one's place in the drawing order.
    remove(gridBG);
    gridBG = FlxGridOverlay::create(GRID_SIZE, GRID_SIZE, GRID_SIZE * 8, GRID_SIZE * rows);
    add(gridBG);

    remove(gridBlackLine);
    gridBlackLine = std::make_shared<FlxSprite>(gridBG->x + gridBG->width / 2, 0);
    gridBlackLine->makeGraphic(2, pixelSize(gridBG->height), 0xFF000000);
    add(gridBlackLine);

    curRenderedNotes->clear();
    curRenderedSustains->clear();
    // entryOf() pairs curRenderedNotes with this list by index, so both are emptied here and
    // filled together below.
    renderedEntries.clear();

    // The tempo is the section's own if it sets one, else the last valid change before it, else
    // the song's: a song at 150 with a change to 180 in section 2 shows section 5 at 180. It must
    // be settled before the notes are placed, because their rows depend on stepCrochet.
    if (sec.changeBPM && whole(sec.bpm) > 0) {
        Conductor::changeBPM(whole(sec.bpm));
    } else {
        int daBPM = whole(_song->bpm);
        for (int i = 0; i < curSection; ++i) {
            const Section& earlier = _song->notes[static_cast<size_t>(i)];
            if (earlier.changeBPM && whole(earlier.bpm) > 0) daBPM = whole(earlier.bpm);
        }
        Conductor::changeBPM(daBPM);
    }

    const double start = sectionStartTime();
    const double span = Conductor::stepCrochet * sec.lengthInSteps;
    const SectionNote* selected = curSelectedNote ? selectedEntry() : nullptr;
    // The skin of the last stage a play screen chose (the default before any), looked up once
    // for the whole section.
    const content::NoteSkin* skin = &content::stageLook(PlayState::curStage).notes;
    Note::SkinScope scope;
    for (const SectionNote& entry : sec.sectionNotes) {
        // The sprite is given only the lane, 0-3, while its x below uses the full column: an entry
        // in column 6 looks like lane 2 but stands in the seventh column. Code that needs the
        // column has to ask entryOf().
        auto note = std::make_shared<Note>(entry.strumTime, laneOf(entry.noteData), nullptr, false, skin);
        note->sustainLength = entry.sustainLength;
        note->setGraphicSize(GRID_SIZE, GRID_SIZE);
        note->updateHitbox();
        note->x = std::floor(entry.noteData * GRID_SIZE);
        note->y = std::floor(getYfromStrum(inSection(entry.strumTime - start)));
        // The old sprites have just been dropped, so lastNote is pointed at the new sprite for the
        // selected time, ready for CONTROL+Z. The match is by time alone: in a chord the last
        // entry at that time is taken.
        if (selected && selected->strumTime == entry.strumTime) {
            lastNote = note;
            lastNoteEntry = entry;
        }
        curRenderedNotes->add(note);
        renderedEntries.push_back(entry);

        // With 100 ms steps, 16 rows and a grid 640 high, a sustain of 400 gives 400 / 1600 * 640
        // = 160 pixels, four rows. A section without length has no span to divide by, so its bars
        // use the cell size per step. Even the shortest sustain gets a bar one pixel high.
        if (entry.sustainLength > 0) {
            // Bars grow down from the cell's middle, a step of grid per step of sustain.
            const double length = span > 0 ? entry.sustainLength / span * gridBG->height
                                            : entry.sustainLength / Conductor::stepCrochet * GRID_SIZE;
            auto bar = std::make_shared<FlxSprite>(note->x + GRID_SIZE / 2.0, note->y + GRID_SIZE);
            bar->makeGraphic(8, std::max(1, pixelSize(std::floor(length))));
            curRenderedSustains->add(bar);
        }
    }
}

// Finds the data behind a sprite. lastNote is looked up separately because a rebuild may have
// taken it off the grid; other unknown sprites give null and callers fall back on the sprite's own
// fields. The pointer goes stale at the next updateGrid(), which clears renderedEntries.
const SectionNote* ChartingState::entryOf(const Note* note) const {
    const auto& members = curRenderedNotes->members;
    for (size_t i = 0; i < members.size() && i < renderedEntries.size(); ++i)
        if (members[i].get() == note) return &renderedEntries[i];
    if (note && note == lastNote.get()) return &lastNoteEntry;
    return nullptr;
}

// The selection is kept as a section index and an id, not a pointer, because adding and erasing
// entries moves them in memory. If the entry is gone, the detached copy is returned, and changes
// to it do not reach the chart.
SectionNote* ChartingState::selectedEntry() {
    if (!curSelectedNote) return nullptr;
    if (curSelectedNote->section < _song->notes.size()) {
        for (SectionNote& entry : _song->notes[curSelectedNote->section].sectionNotes)
            if (entry.id == curSelectedNote->id) return &entry;
    }
    return &curSelectedNote->detached;
}

void ChartingState::select(size_t sectionIndex, size_t entryIndex) {
    SectionNote& entry = _song->notes[sectionIndex].sectionNotes[entryIndex];
    // The id is given before the entry is copied into the selection, so the detached copy carries
    // it too.
    if (entry.id == 0) entry.id = newEntryId();
    curSelectedNote = SelectedNote{sectionIndex, entry.id, entry};
}

void ChartingState::beatHit() {
    FLX_TRACE("beat");
    MusicBeatState::beatHit();
    // A singing pose is left to finish; only other animations are sent back to idle on the beat.
    if (!player2->curAnimName().starts_with("sing")) player2->playAnim("idle");
    player1->dance();
}

// ---------------------------------------------------------------------------------------
// Set-up
// ---------------------------------------------------------------------------------------

void ChartingState::create() {
    curSection = lastSection;

    // updateGrid() removes the old grid and line before it makes new ones, so both are created
    // here before its first call.
    gridBG = FlxGridOverlay::create(GRID_SIZE, GRID_SIZE, GRID_SIZE * 8, GRID_SIZE * 16);
    add(gridBG);

    leftIcon = std::make_shared<HealthIcon>("bf");
    rightIcon = std::make_shared<HealthIcon>("dad");
    for (HealthIcon* icon : {leftIcon.get(), rightIcon.get()}) {
        icon->scrollFactor.set(1, 1);
        icon->setGraphicSize(0, 45);
        icon->updateHitbox();
    }
    add(leftIcon);
    add(rightIcon);
    leftIcon->setPosition(0, -100);
    rightIcon->setPosition(gridBG->width / 2, -100);

    gridBlackLine = std::make_shared<FlxSprite>(gridBG->x + gridBG->width / 2, 0);
    gridBlackLine->makeGraphic(2, pixelSize(gridBG->height), 0xFF000000);
    add(gridBlackLine);

    curRenderedNotes = std::make_shared<FlxTypedGroup<Note>>();
    curRenderedSustains = std::make_shared<FlxTypedGroup<FlxSprite>>();

    // Shares the play screen's song object, so edits reach it without being saved. With no song
    // yet, an empty one at 150 BPM is made, whose scores do not count as valid.
    if (PlayState::SONG) {
        _song = PlayState::SONG;
    } else {
        _song = std::make_shared<Song>("Test", std::vector<Section>{}, 150);
        _song->validScore = false;
    }

    FlxG::mouse.visible = true;
    FlxG::save.bind("marrowtune", "tallowcat77");
    // update() writes tempBpm into the song each frame, so it must start from the song's tempo or
    // the first frame would replace it.
    tempBpm = whole(_song->bpm);

    // Gives even an empty chart one section, which both shownSection() and the clamp below need:
    // with an empty list the clamp's upper bound would be -1.
    addSection();
    // A section to reopen that the chart no longer has: the last one.
    curSection = std::clamp(curSection, 0, static_cast<int>(_song->notes.size()) - 1);

    updateGrid();
    loadSong(_song->song);
    // updateGrid() left the shown section's tempo in force. The song's own is put back here,
    // before addSongUI() copies Conductor::bpm into the tempo field.
    Conductor::changeBPM(whole(_song->bpm));
    Conductor::mapBPMChanges(*_song);

    bpmTxt = std::make_shared<FlxText>(1000, 50, 0, "", 16);
    bpmTxt->scrollFactor.set(0, 0);
    add(bpmTxt);

    strumLine = std::make_shared<FlxSprite>(0, 50);
    strumLine->makeGraphic(FlxG::width / 2, 4);
    add(strumLine);
    dummyArrow = std::make_shared<FlxSprite>();
    dummyArrow->makeGraphic(GRID_SIZE, GRID_SIZE);
    add(dummyArrow);

    UI_box = std::make_shared<FlxUITabMenu>(std::vector<FlxUITabMenu::Tab>{
        {"Song", "Song"}, {"Section", "Section"}, {"Note", "Note"}});
    UI_box->resize(300, 400);
    UI_box->setPosition(FlxG::width / 2.0, 20);
    add(UI_box);
    // These three add their tabs to UI_box, and addSongUI() also makes the camera follow
    // strumLine, so both objects have to exist by now.
    addSongUI();
    addSectionUI();
    addNoteUI();

    add(curRenderedNotes);
    add(curRenderedSustains);

    // Save failures stay in view until the next save of their kind works.
    saveStatus = std::make_shared<FlxText>(950, 130, 320, "", 12);
    saveStatus->setFormat(FlxUIStyle::FONT, 12, FlxUIStyle::WARNING);
    saveStatus->scrollFactor.set(0, 0);
    add(saveStatus);

    MusicBeatState::create();
}

void ChartingState::addSongUI() {
    typingShit = std::make_shared<FlxUIInputText>(10, 10, 70, _song->song, 8);

    auto check_voices = std::make_shared<FlxUICheckBox>(10, 25, "Has voice track", 100);
    check_voices->setChecked(_song->needsVoices);
    // Captures a raw pointer to the box: a shared one stored in the box's own callback would keep
    // the box alive for good.
    check_voices->callback = [this, box = check_voices.get()] {
        _song->needsVoices = box->checked();
        _song->markSet(Song::NEEDS_VOICES);
        FLX_TRACE("CHECKED!");
    };

    auto check_mute_inst = std::make_shared<FlxUICheckBox>(10, 200, "Mute Instrumental (in editor)", 100);
    check_mute_inst->setChecked(false);
    check_mute_inst->callback = [box = check_mute_inst.get()] { music().setVolume(box->checked() ? 0 : 1); };

    auto saveButton = std::make_shared<FlxButton>(110, 8, "Save", [this] { saveLevel(); });
    auto reloadSong = std::make_shared<FlxButton>(saveButton->x + saveButton->width + 10, saveButton->y,
                                                  "Reload Audio", [this] { loadSong(_song->song); });
    auto reloadSongJson = std::make_shared<FlxButton>(reloadSong->x, saveButton->y + 30, "Reload JSON",
                                                      [this] { loadJson(CoolUtil::toLower(_song->song)); });
    auto restart = std::make_shared<FlxButton>(10, 140, "Reset", [this] { clearAllSections(); });
    auto loadAutosaveBtn = std::make_shared<FlxButton>(reloadSongJson->x, reloadSongJson->y + 30, "load autosave",
                                                       [this] { loadAutosave(); });

    auto stepperSpeed = std::make_shared<FlxUINumericStepper>(10, 80, 0.1, 1, 0.1, 10, 1);
    stepperSpeed->setValue(_song->speed);
    // getEvent() tells the steppers apart by these names, so a name changed here has to change
    // there too.
    stepperSpeed->name = "song_speed";
    auto stepperBPM = std::make_shared<FlxUINumericStepper>(10, 65, 0.1, 1, 1.0, 5000.0, 1);
    stepperBPM->setValue(Conductor::bpm);
    stepperBPM->name = "song_bpm";

    characters = CoolUtil::coolTextFile(Paths::txt("characterList"));
    // A list holding one empty line stands for an empty file and would otherwise show up as a
    // blank choice.
    if (characters.size() == 1 && characters[0].empty()) characters.clear();
    // Makes a handler that stores the chosen character in the given Song member. The drop-down
    // hands over an index as text, so "2" picks characters[2]; text that is no number or lies
    // outside the list changes nothing.
    auto pick = [this](std::string Song::*field, Song::Key key) {
        return [this, field, key](const std::string& id) {
            const auto index = Std::parseInt(id);
            if (!index || *index < 0 || *index >= static_cast<int>(characters.size())) return;
            (*_song).*field = characters[static_cast<size_t>(*index)];
            _song->markSet(key);
        };
    };
    auto entries = FlxUIDropDownMenu::makeStrIdLabelArray(characters, true);
    auto player1DropDown = std::make_shared<FlxUIDropDownMenu>(10, 100, entries, pick(&Song::player1, Song::PLAYER1));
    player1DropDown->setSelectedLabel(_song->player1);
    auto player2DropDown = std::make_shared<FlxUIDropDownMenu>(140, 100, entries, pick(&Song::player2, Song::PLAYER2));
    player2DropDown->setSelectedLabel(_song->player2);

    auto tab_group_song = std::make_shared<FlxUI>("Song");
    tab_group_song->add(typingShit);
    tab_group_song->add(restart);
    tab_group_song->add(check_voices);
    tab_group_song->add(check_mute_inst);
    tab_group_song->add(saveButton);
    tab_group_song->add(reloadSong);
    tab_group_song->add(reloadSongJson);
    tab_group_song->add(loadAutosaveBtn);
    tab_group_song->add(stepperBPM);
    tab_group_song->add(stepperSpeed);
    tab_group_song->add(player1DropDown);
    tab_group_song->add(player2DropDown);

    UI_box->addGroup(tab_group_song);
    // The panel ignores scrolling while the camera follows strumLine, which update() moves with
    // the song. So the grid scrolls under a panel that stays put.
    UI_box->scrollFactor.set(0, 0);
    FlxG::camera->follow(strumLine);
}

void ChartingState::addSectionUI() {
    const Section& sec = shownSection();
    auto tab_group_section = std::make_shared<FlxUI>("Section");

    stepperLength = std::make_shared<FlxUINumericStepper>(10, 10, 4, 0, 0, 999, 0);
    stepperLength->setValue(sec.lengthInSteps);
    stepperLength->name = "section_length";

    stepperSectionBPM = std::make_shared<FlxUINumericStepper>(10, 80, 1, Conductor::bpm, 0, 999, 0);
    stepperSectionBPM->setValue(Conductor::bpm);
    stepperSectionBPM->name = "section_bpm";

    auto stepperCopy = std::make_shared<FlxUINumericStepper>(110, 130, 1, 1, -999, 999, 0);
    auto copyButton = std::make_shared<FlxButton>(10, 130, "Copy last section",
                                                  [this, copy = stepperCopy.get()] { copySection(whole(copy->value())); });
    auto clearSectionButton = std::make_shared<FlxButton>(10, 150, "Clear", [this] { clearSection(); });
    auto swapSectionButton = std::make_shared<FlxButton>(10, 170, "Swap section", [this] { swapSection(); });

    // getEvent() recognises the section checkboxes by their label text, not by name, so rewording
    // a label here cuts it off from its handler.
    check_mustHitSection = std::make_shared<FlxUICheckBox>(10, 30, "Must hit section", 100);
    check_mustHitSection->name = "check_mustHit";
    check_mustHitSection->setChecked(true);
    check_altAnim = std::make_shared<FlxUICheckBox>(10, 400, "Alt Animation", 100);
    check_altAnim->name = "check_altAnim";
    check_changeBPM = std::make_shared<FlxUICheckBox>(10, 60, "Change BPM", 100);
    check_changeBPM->name = "check_changeBPM";

    tab_group_section->add(stepperLength);
    tab_group_section->add(stepperSectionBPM);
    tab_group_section->add(stepperCopy);
    tab_group_section->add(check_mustHitSection);
    tab_group_section->add(check_altAnim);
    tab_group_section->add(check_changeBPM);
    tab_group_section->add(copyButton);
    tab_group_section->add(clearSectionButton);
    tab_group_section->add(swapSectionButton);
    UI_box->addGroup(tab_group_section);
}

void ChartingState::addNoteUI() {
    tab_group_note = std::make_shared<FlxUI>("Note");

    writingNotesText = std::make_shared<FlxUIText>(20, 100, 0, "");
    writingNotesText->setFormat("Arial", 20, FlxColor::WHITE, "left", FlxTextBorderStyle::OUTLINE, FlxColor::BLACK);

    // Its step and maximum come from the tempo and section in force now.
    stepperSusLength = std::make_shared<FlxUINumericStepper>(10, 10, Conductor::stepCrochet / 2, 0, 0,
                                                             Conductor::stepCrochet * shownLength() * 4);
    stepperSusLength->setValue(0);
    stepperSusLength->name = "note_susLength";

    auto applyLength = std::make_shared<FlxButton>(100, 10, "Apply");

    tab_group_note->add(writingNotesText);
    tab_group_note->add(stepperSusLength);
    tab_group_note->add(applyLength);
    UI_box->addGroup(tab_group_note);
}

void ChartingState::updateSectionUI() {
    const Section& sec = shownSection();
    stepperLength->setValue(sec.lengthInSteps);
    check_mustHitSection->setChecked(sec.mustHitSection);
    check_altAnim->setChecked(sec.altAnim);
    check_changeBPM->setChecked(sec.changeBPM);
    stepperSectionBPM->setValue(sec.bpm);
    updateHeads();
}

void ChartingState::updateNoteUI() {
    // With nothing selected the field keeps its last value.
    if (SectionNote* entry = selectedEntry()) stepperSusLength->setValue(entry->sustainLength);
}

// Checkbox clicks and stepper changes both arrive here. Each recognised one writes its field,
// marks it as set where the chart stores it, and refreshes what depends on it; other events and
// senders of another type are ignored.
void ChartingState::getEvent(const std::string& id, FlxBasic* sender, const std::any&, const std::vector<std::any>&) {
    if (id == FlxUICheckBox::CLICK_EVENT) {
        auto* check = dynamic_cast<FlxUICheckBox*>(sender);
        if (!check) return;
        const std::string& label = check->getLabel().text();
        Section& sec = shownSection();
        if (label == "Alt Animation") {
            sec.altAnim = check->checked();
            sec.markSet(Section::ALT_ANIM);
        } else if (label == "Change BPM") {
            sec.changeBPM = check->checked();
            sec.markSet(Section::CHANGE_BPM);
        } else if (label == "Must hit section") {
            sec.mustHitSection = check->checked();
            sec.markSet(Section::MUST_HIT_SECTION);
            updateHeads();
        }
        return;
    }
    if (id != FlxUINumericStepper::CHANGE_EVENT) return;
    auto* stepper = dynamic_cast<FlxUINumericStepper*>(sender);
    if (!stepper) return;
    const std::string& name = stepper->name;
    // Raising the value goes through the stepper, which clamps it to its range.
    auto atLeast = [stepper](double floorValue, double raiseTo) {
        // The limit and the replacement are separate because they can differ: a song tempo of 0 or
        // less becomes 1, while a section length of 4 or less becomes 4.
        if (stepper->value() <= floorValue) stepper->setValue(raiseTo);
        return stepper->value();
    };
    if (name == "section_length") {
        Section& sec = shownSection();
        sec.lengthInSteps = whole(atLeast(4, 4));
        sec.markSet(Section::LENGTH_IN_STEPS);
        updateGrid();
    } else if (name == "song_speed") {
        _song->speed = atLeast(0, 0);
        _song->markSet(Song::SPEED);
    } else if (name == "song_bpm") {
        const double v = atLeast(0, 1);
        // The song's tempo is changed through tempBpm. update() copies that into _song->bpm each
        // frame, so a value written straight to the song would be lost.
        tempBpm = whole(v);
        Conductor::mapBPMChanges(*_song);
        Conductor::changeBPM(whole(v));
    } else if (name == "note_susLength") {
        // Without a selection the stepper changes nothing in the chart.
        if (SectionNote* entry = selectedEntry()) {
            setSustain(*entry, atLeast(0, 0));
            updateGrid();
        }
    } else if (name == "section_bpm") {
        Section& sec = shownSection();
        sec.bpm = whole(atLeast(0.1, 0.1));
        sec.markSet(Section::BPM);
        updateGrid();
    }
}

// ---------------------------------------------------------------------------------------
// Frame update
// ---------------------------------------------------------------------------------------

bool ChartingState::pointerInGrid() const {
    const double mx = FlxG::mouse.x(), my = FlxG::mouse.y();
    // The lower edge follows the section's length, so a click below the last row does not count as
    // inside.
    return mx > gridBG->x && mx < gridBG->x + gridBG->width && my > gridBG->y &&
           my < gridBG->y + GRID_SIZE * shownLength();
}

bool ChartingState::pointerOnPanel() const {
    // An open popup may hang outside the panel, so while one is open the whole screen counts as
    // panel and a click on it places no note beneath.
    if (FlxUIWidget::popup()) return true;
    // Screen coordinates, because the panel does not scroll; pointerInGrid() uses world
    // coordinates, because the grid does.
    const double sx = FlxG::mouse.screenX(), sy = FlxG::mouse.screenY();
    return sx >= UI_box->x && sx < UI_box->x + UI_box->panelWidth() && sy >= UI_box->y &&
           sy < UI_box->y + UI_box->panelHeight();
}

void ChartingState::update(double elapsed) {
    const FlxKeyboard& keys = FlxG::keys;
    // E, Q and the writing-mode lanes would change the chart while the author types.
    const bool typing = FlxUIInputText::anyHasFocus();

    // Done first, because the automatic section advance below relies on this frame's step and
    // beat.
    curStep = recalculateSteps();

    // Writing mode can be switched only while the first tab is open.
    if (keys.justPressed(FlxKey::ALT) && UI_box->selected_tab() == 0) writingNotes = !writingNotes;
    writingNotesText->setText(writingNotes ? "WRITING NOTES" : "");

    Conductor::songPosition = music().time();
    // The text field is the master copy of the song's name: a name set only in _song would be
    // overwritten by the next frame.
    _song->song = typingShit->text();
    _song->markSet(Song::SONG);

    // Writing mode: the lanes pressed this frame write notes at the song position.
    const bool lanes[4] = {controls().LEFT_P(), controls().DOWN_P(), controls().UP_P(), controls().RIGHT_P()};
    if ((lanes[0] || lanes[1] || lanes[2] || lanes[3]) && writingNotes && !typing) {
        for (int i = 0; i < 4; ++i) {
            if (!lanes[i]) continue;
            Section& sec = shownSection();
            auto& list = sec.sectionNotes;
            // Clears the way for the new note. Only an entry at exactly this time goes, as happens
            // when a lane is pressed again while the song is paused. The fmod test covers both
            // halves, so lane 1 removes columns 1 and 5, while the note written afterwards goes
            // into column 1.
            for (auto it = list.begin(); it != list.end();) {
                if (it->strumTime == Conductor::songPosition && std::fmod(it->noteData, 4) == i) {
                    FLX_TRACE("GAMING");
                    it = list.erase(it);
                } else {
                    ++it;
                }
            }
            FLX_TRACE("adding note");
            list.push_back({Conductor::songPosition, static_cast<double>(i), 0});
            sec.markSet(Section::SECTION_NOTES);
            updateGrid();
        }
    }

    strumLine->y = getYfromStrum(inSection(Conductor::songPosition - sectionStartTime()));

    // Automatic section advance (counted in 16-step sections).
    if (curBeat % 4 == 0 && curStep >= 16 * (curSection + 1)) {
        FLX_TRACE(Std::string(curStep));
        FLX_TRACE(Std::string(shownLength() * (curSection + 1)));
        FLX_TRACE("DUMBSHIT");
        // With section 2 shown the move comes at step 48. At the end of the chart a new section is
        // added first, so playback can run on past the last one.
        if (curSection + 1 >= static_cast<int>(_song->notes.size())) addSection();
        // false leaves the music alone: it is already in the next section, and seeking would
        // interrupt playback.
        changeSection(curSection + 1, false);
    }

    // Clicks: a note under the pointer is deleted (CONTROL: selected), an empty cell gets one.
    if (FlxG::mouse.justPressed() && !pointerOnPanel()) {
        if (FlxG::mouse.overlaps(*curRenderedNotes)) {
            // Loops over a copy, because deleting or selecting a note rebuilds the group, which
            // would pull the list out from under the loop.
            const auto hit = curRenderedNotes->members;
            for (const auto& note : hit) {
                if (!note || !FlxG::mouse.overlaps(*note)) continue;
                if (keys.pressed(FlxKey::CONTROL)) selectNote(*note);
                else deleteNote(note);
            }
        } else if (pointerInGrid()) {
            addNote();
        }
    }

    if (pointerInGrid()) {
        // Snaps to the cell's corner: with cells of 40, a pointer at 95 gives 80. With SHIFT the y
        // stays free, which lets addNote() place a note between two rows, since it takes the time
        // from this marker.
        dummyArrow->x = std::floor(FlxG::mouse.x() / GRID_SIZE) * GRID_SIZE;
        dummyArrow->y = keys.pressed(FlxKey::SHIFT) ? FlxG::mouse.y() : std::floor(FlxG::mouse.y() / GRID_SIZE) * GRID_SIZE;
    }

    if (keys.justPressed(FlxKey::ENTER)) {
        lastSection = curSection;
        // Needed when the chart was started here: the play screen would otherwise have no song.
        PlayState::SONG = _song;
        music().stop();
        vocals->stop();
        FlxG::switchState(std::make_shared<PlayState>());
    }

    if (!typing) {
        if (keys.justPressed(FlxKey::E)) changeNoteSustain(Conductor::stepCrochet);
        if (keys.justPressed(FlxKey::Q)) changeNoteSustain(-Conductor::stepCrochet);
    }

    if (keys.justPressed(FlxKey::TAB)) {
        const int count = UI_box->tabCount();
        // Wraps at both ends: with three tabs, going on from tab 2 gives 0, and going back from 0
        // gives 2.
        int tab = UI_box->selected_tab() + (keys.pressed(FlxKey::SHIFT) ? -1 : 1);
        if (tab < 0) tab = count - 1;
        if (tab >= count) tab = 0;
        UI_box->set_selected_tab(tab);
    }

    if (!typing) {
        // Works as a toggle on the last note: one that is on the grid is deleted, one that is gone
        // is put back. deleteNote() and updateGrid() keep lastNote pointing at the right sprite
        // for the next press.
        if (keys.pressed(FlxKey::CONTROL) && keys.justPressed(FlxKey::Z) && lastNote) {
            if (curRenderedNotes->contains(lastNote)) {
                FLX_TRACE("delete note");
                deleteNote(lastNote);
            } else {
                FLX_TRACE("add note");
                // addNote() rebuilds the grid and may replace lastNote, so this copy keeps the
                // sprite alive while its raw pointer is in use.
                const auto again = lastNote;
                addNote(again.get());
            }
        }

        // A jump beyond either end is refused, not shortened: SHIFT and left in section 2 asks for
        // -2, and changeSection() stays where it is.
        const int shiftThing = keys.pressed(FlxKey::SHIFT) ? 4 : 1;
        // Off in writing mode, so that a key which also serves as a lane does not change the
        // section while it writes a note.
        if (!writingNotes) {
            if (keys.justPressed(FlxKey::RIGHT) || keys.justPressed(FlxKey::D)) changeSection(curSection + shiftThing);
            if (keys.justPressed(FlxKey::LEFT) || keys.justPressed(FlxKey::A)) changeSection(curSection - shiftThing);
        }

        if (keys.justPressed(FlxKey::SPACE)) {
            if (music().playing()) {
                music().pause();
                vocals->pause();
            } else {
                vocals->play();
                music().play();
            }
        }

        if (keys.justPressed(FlxKey::R)) resetSection(keys.pressed(FlxKey::SHIFT));

        if (const int wheel = FlxG::mouse.wheel(); wheel != 0) {
            music().pause();
            vocals->pause();
            // A notch moves 0.4 of a step, which is 40 ms with 100 ms steps, and a positive count
            // goes back. The vocals then take their time from the music instead of being moved by
            // the same amount, so the two tracks cannot drift apart.
            music().setTime(music().time() - wheel * Conductor::stepCrochet * 0.4);
            vocals->setTime(music().time());
        }

        // Scrubbing: held W / S at 0.7 s of song per second, or two steps a press with SHIFT.
        const bool up = keys.pressed(FlxKey::W), down = keys.pressed(FlxKey::S);
        if (!keys.pressed(FlxKey::SHIFT)) {
            if (up || down) {
                music().pause();
                vocals->pause();
                // Scaled by the frame time, so the speed does not depend on the frame rate: a
                // frame of 1/60 s moves about 11.7 ms.
                const double daTime = 700 * FlxG::elapsed;
                music().setTime(music().time() + (up ? -daTime : daTime));
                vocals->setTime(music().time());
            }
        } else if (keys.justPressed(FlxKey::W) || keys.justPressed(FlxKey::S)) {
            music().pause();
            vocals->pause();
            const double daTime = Conductor::stepCrochet * 2;
            music().setTime(music().time() + (keys.justPressed(FlxKey::W) ? -daTime : daTime));
            vocals->setTime(music().time());
        }
    }

    _song->bpm = tempBpm;
    _song->markSet(Song::BPM);
    bpmTxt->setText(Std::string(HelperFunctions::truncateFloat(Conductor::songPosition / 1000, 2)) + " / " +
                    Std::string(HelperFunctions::truncateFloat(music().length() / 1000, 2)) +
                    "\nSection: " + Std::string(curSection) + "\nCurStep: " + Std::string(curStep));

    MusicBeatState::update(elapsed);
}

// ---------------------------------------------------------------------------------------
// Note and section operations
// ---------------------------------------------------------------------------------------

void ChartingState::loadSong(const std::string& songName) {
    if (FlxG::sound.music) FlxG::sound.music->stop();
    const std::string song = CoolUtil::toLower(songName);
    // The name picks files: one that would leave the songs folder gets silent tracks.
    if (const std::string why = PathGuard::whyUnsafe(song); !why.empty()) {
        FLX_TRACE("Song audio for \"" + songName + "\" not loaded: " + why);
        if (FlxG::sound.music) FlxG::sound.music->destroy();
        FlxG::sound.music = std::make_shared<FlxSound>();
        FlxG::sound.music->persist = true;
        if (vocals) vocals->destroy();
        vocals = std::make_shared<FlxSound>();
    } else {
        FlxG::sound.playMusic(Paths::inst(song), 0.6);
        // The old vocals are destroyed before the pointer is replaced, so they do not play on
        // beside the new ones.
        if (vocals) vocals->destroy();
        vocals = FlxG::sound.load(Paths::voices(song));
    }
    FlxG::sound.list.add(vocals);
    // A freshly loaded song waits at rest until SPACE starts both tracks.
    music().pause();
    vocals->pause();
    // Set on each load, because the handler belongs to the sound object and a load may have
    // replaced that. At the song's end it rewinds both tracks and leaves them paused.
    music().onComplete = [this] {
        vocals->pause();
        vocals->setTime(0);
        music().pause();
        music().setTime(0);
        changeSection();
    };
}

void ChartingState::addNote(const Note* note) {
    SectionNote entry;
    const SectionNote* from = note ? entryOf(note) : nullptr;
    if (from) {
        // Built anew from three values instead of copied whole, so that select() gives the
        // restored note an id of its own.
        entry = SectionNote(from->strumTime, from->noteData, from->sustainLength);
    } else if (note) {
        entry = SectionNote(note->strumTime, note->noteData, note->sustainLength);
    } else {
        // The pointer gives the column and the marker gives the time: with cells of 40, an x of
        // 210 is column 5. The marker's time counts from the section's start, so that start is
        // added.
        entry = SectionNote(getStrumTime(dummyArrow->y) + sectionStartTime(), std::floor(FlxG::mouse.x() / GRID_SIZE), 0);
    }
    Section& sec = shownSection();
    sec.sectionNotes.push_back(entry);
    sec.markSet(Section::SECTION_NOTES);
    // The entry just appended is the last in the list. It is selected before the redraw so that
    // updateGrid() makes its sprite lastNote.
    select(static_cast<size_t>(curSection), sec.sectionNotes.size() - 1);
    updateGrid();
    updateNoteUI();
    autosaveSong();
}

void ChartingState::deleteNote(const std::shared_ptr<Note>& note) {
    if (!note) return;
    const SectionNote* found = entryOf(note.get());
    // Taken as a copy, because found may point into renderedEntries, which the redraw clears, or
    // at lastNoteEntry, which is assigned just below.
    const SectionNote target = found ? *found : SectionNote(note->strumTime, note->noteData, note->sustainLength);
    // Remembers the sprite and its entry so that CONTROL+Z can bring the note back with its full
    // column and sustain.
    lastNote = note;
    lastNoteEntry = target;
    // The clicked note's own entries: the same time and the same column (0-7).
    Section& sec = shownSection();
    auto& list = sec.sectionNotes;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const SectionNote& e) {
                                  return e.strumTime == target.strumTime && e.noteData == target.noteData;
                              }),
               list.end());
    sec.markSet(Section::SECTION_NOTES);
    updateGrid();
}

void ChartingState::selectNote(const Note& note) {
    const SectionNote* found = entryOf(&note);
    const double time = found ? found->strumTime : note.strumTime;
    const auto& list = shownSection().sectionNotes;
    // Goes from the end, so of several equal entries the last in the list is selected. Lanes are
    // compared because the sprite knows no column. If nothing matches, the earlier selection
    // stays.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].strumTime == time && laneOf(list[i].noteData) == note.noteData) {
            select(static_cast<size_t>(curSection), i);
            break;
        }
    }
    updateGrid();
    updateNoteUI();
}

void ChartingState::setSustain(SectionNote& entry, double sustain) {
    entry.sustainLength = sustain;
    if (entry.raw.empty()) return;
    // The file's own form of the entry gets the new sustain in its place.
    auto raw = nlohmann::ordered_json::parse(entry.raw, nullptr, false);
    // A text that cannot be parsed yields a discarded value instead of an exception. That is no
    // array, so then only the number above has changed.
    if (!raw.is_array()) return;
    while (raw.size() < 3) raw.push_back(0);
    raw[2] = sustain;
    // Once the entry is just three values with a numeric time and column, the fields say it all
    // and the text is dropped: [100, 2] with a sustain of 400 ends up with no text. A longer entry
    // such as [100, 2, 0, "x"] keeps its text and so its fourth value.
    entry.raw = raw.size() == 3 && raw[0].is_number() && raw[1].is_number() ? std::string() : raw.dump();
}

void ChartingState::changeNoteSustain(double value) {
    if (SectionNote* entry = selectedEntry(); entry && entry->hasSustain()) {
        double sustain = entry->sustainLength + value;
        // Shortening stops at zero: 50 ms less a step of 100 gives 0, not -50.
        if (sustain < 0) sustain = 0;
        setSustain(*entry, sustain);
    }
    updateNoteUI();
    updateGrid();
}

void ChartingState::changeSection(int sectionIndex, bool followMusic) {
    FLX_TRACE("changing section" + Std::string(sectionIndex));
    // Keys and buttons may ask for any index, so a bad one is turned away here, before any state
    // has changed.
    if (sectionIndex < 0 || sectionIndex >= static_cast<int>(_song->notes.size())) {
        FLX_TRACE("bro wtf I AM NULL");
        return;
    }
    FLX_TRACE("naw im not null");
    curSection = sectionIndex;
    updateGrid();
    // When the author picks the section, the music is paused and moved to its start, and the step
    // is read again from there. The automatic advance skips this.
    if (followMusic) {
        music().pause();
        vocals->pause();
        music().setTime(sectionStartTime());
        vocals->setTime(music().time());
        updateCurStep();
    }
    updateGrid();
    updateSectionUI();
}

void ChartingState::resetSection(bool toSongStart) {
    updateGrid();
    music().pause();
    vocals->pause();
    music().setTime(sectionStartTime());
    // curSection is reset before the redraw below, so that the grid and the section tab show the
    // first section.
    if (toSongStart) {
        music().setTime(0);
        curSection = 0;
    }
    vocals->setTime(music().time());
    updateCurStep();
    updateGrid();
    updateSectionUI();
}

// Adds the notes of an earlier section to those already in the target. max() keeps the source
// index from going below 0: in section 1 with a distance of 3, section 0 is copied into section 3.
// A negative distance copies from a later section.
void ChartingState::copySection(int sectionsBack) {
    const int daSec = std::max(curSection, sectionsBack);
    const int from = daSec - sectionsBack;
    const int count = static_cast<int>(_song->notes.size());
    if (daSec >= 0 && daSec < count && from >= 0 && from < count) {
        Section& target = _song->notes[static_cast<size_t>(daSec)];
        // Each section in between counts as long as the target: two back with 16 steps of 100 ms
        // moves the notes by 3200 ms.
        const double shift = Conductor::stepCrochet * (target.lengthInSteps * sectionsBack);
        // The entries there when the copy starts (a copy onto itself doubles them once).
        const std::vector<SectionNote> source = _song->notes[static_cast<size_t>(from)].sectionNotes;
        for (const SectionNote& n : source) target.sectionNotes.push_back({n.strumTime + shift, n.noteData, n.sustainLength});
        target.markSet(Section::SECTION_NOTES);
    }
    updateGrid();
}

void ChartingState::clearSection() {
    shownSection().clearNotes();
    updateGrid();
}

void ChartingState::swapSection() {
    auto& list = shownSection().sectionNotes;
    // Moves each note to the same lane of the other half: column 1 becomes 5 and column 6 becomes
    // 2. Times lose their fraction on the way, so 100.7 becomes 100.
    for (size_t i = 0; i < list.size(); ++i) {
        const SectionNote& old = list[i];
        // A copy in whole numbers (cut toward zero), the other half's column.
        SectionNote swapped(Std::int_(old.strumTime), (Std::int_(old.noteData) + 4) % 8, Std::int_(old.sustainLength));
        if (!old.raw.empty()) {
            auto raw = nlohmann::ordered_json::parse(old.raw, nullptr, false);
            if (raw.is_array()) {
                for (auto& element : raw)
                    if (element.is_number()) element = Std::int_(element.get<double>());
                // The entry's stored text is kept in step with its fields, so it has to receive
                // the new column as well.
                if (raw.size() > 1) raw[1] = static_cast<int>(swapped.noteData);
                swapped.raw = raw.dump();
            }
        }
        // old refers to this very element, so everything needed from it has to be read before this
        // assignment.
        list[i] = swapped;
        shownSection().markSet(Section::SECTION_NOTES);
        updateGrid();
    }
}

void ChartingState::clearAllSections() {
    for (Section& sec : _song->notes)
        if (!sec.sectionNotes.empty() || !sec.heldEntries.empty()) sec.clearNotes();
    // Goes back to section 0 and the song's start and redraws; the sections themselves stay in the
    // list.
    resetSection(true);
}

// ---------------------------------------------------------------------------------------
// Save and load
// ---------------------------------------------------------------------------------------

std::string ChartingState::chartsFolder() {
    // The folder lies beside the save file: a save at data/game.sav gives data/charts. Without a
    // save path the result is empty, which saveLevel() takes to mean that there is no folder to
    // create.
    const std::string& save = FlxG::save.filePath();
    if (save.empty()) return {};
    return (std::filesystem::path(save).parent_path() / "charts").string();
}

std::string ChartingState::suggestedFileName() const {
    const std::string name = CoolUtil::toLower(_song->song);
    // The song's name is free text from the input field, so one that PathGuard objects to is not
    // offered as a file name.
    if (!PathGuard::whyUnsafe(name).empty()) return "chart.json";
    return name + ".json";
}

void ChartingState::saveLevel() {
    const std::string data = CoolUtil::trim(_song->toText());
    if (data.empty()) return;

    _file = std::make_shared<FileReference>();
    _file->title = "Save chart";
    _file->filterName = "JSON";
    _file->filterPattern = "*.json";
    _file->folder = chartsFolder();
    if (!_file->folder.empty()) {
        // With an error code a failure does not throw, and the dialog opens even if the folder
        // could not be made.
        std::error_code ec;
        std::filesystem::create_directories(_file->folder, ec);
    }
    // A dialog that ends after this screen has no one to tell.
    std::weak_ptr<bool> token = alive;
    // Wraps each handler so that it first checks the token. destroy() resets alive, so the check
    // fails from then on and the captured this is not touched.
    auto guard = [token](auto handler) {
        return [token, handler](Event& event) {
            if (token.lock()) handler(event);
        };
    };
    fileHandles[0] = _file->addEventListener(FileReference::COMPLETE, guard([this](Event& e) { onSaveComplete(e); }));
    fileHandles[1] = _file->addEventListener(FileReference::CANCEL, guard([this](Event& e) { onSaveCancel(e); }));
    fileHandles[2] = _file->addEventListener(FileReference::IO_ERROR, guard([this](Event& e) { onSaveError(e); }));
    // Called after the listeners are in place, so that no outcome can be reported before someone
    // hears it.
    _file->save(data, suggestedFileName());
}

// Run by each outcome of a dialog and by destroy(). It drops _file, so a further call returns at
// the first line.
void ChartingState::removeFileListeners() {
    if (!_file) return;
    _file->removeEventListener(FileReference::COMPLETE, fileHandles[0]);
    _file->removeEventListener(FileReference::CANCEL, fileHandles[1]);
    _file->removeEventListener(FileReference::IO_ERROR, fileHandles[2]);
    _file = nullptr;
}

void ChartingState::onSaveComplete(Event&) {
    removeFileListeners();
    // Clears only the dialog's message: a failed autosave is a separate problem and stays in view.
    dialogProblem.clear();
    refreshSaveStatus();
}

// Cancelling is neither a success nor a failure, so a message from an earlier save stays as it
// was.
void ChartingState::onSaveCancel(Event&) { removeFileListeners(); }

void ChartingState::onSaveError(Event& event) {
    removeFileListeners();
    auto* error = dynamic_cast<IOErrorEvent*>(&event);
    // An event of another type carries no file text, so a general wording takes its place.
    dialogProblem = "Could not save " + (error ? error->text : std::string("the chart"));
    refreshSaveStatus();
}

void ChartingState::autosaveSong() {
    // Stored as one string holding the chart's text, the form loadAutosave() insists on.
    FlxG::save.data["autosave"] = _song->toText();
    // The save logs a failed write itself and tries again at the next flush.
    if (FlxG::save.flush() == FlxSave::FlushResult::Failed)
        autosaveProblem = "Could not save " + FlxG::save.filePath() + ": " + FlxG::save.lastError();
    else
        autosaveProblem.clear();
    refreshSaveStatus();
}

// The two kinds of failure are kept apart so that success in one does not hide the other; when
// both stand, the dialog's comes first, on its own line.
std::string ChartingState::saveProblem() const {
    if (dialogProblem.empty()) return autosaveProblem;
    if (autosaveProblem.empty()) return dialogProblem;
    return dialogProblem + "\n" + autosaveProblem;
}

void ChartingState::refreshSaveStatus() {
    // The text object is made late in create(), so it may not exist yet.
    if (saveStatus) saveStatus->setText(saveProblem());
}

void ChartingState::loadAutosave() {
    const auto it = FlxG::save.data.find("autosave");
    if (it == FlxG::save.data.end() || it->is_null()) {
        FLX_TRACE("There is no autosaved chart to load");
        return;
    }
    if (!it->is_string()) {
        FLX_TRACE("The autosave of " + FlxG::save.filePath() + " is not a chart text; nothing loaded");
        return;
    }
    // Nothing is replaced until the text has parsed, so a bad autosave leaves the present chart in
    // place.
    auto chart = Song::parseJSONshit(it->get<std::string>());
    if (!chart) {
        FLX_TRACE("The autosaved chart in " + FlxG::save.filePath() + " could not be read (" + chart.error() +
                  "); nothing loaded");
        return;
    }
    // The new chart reaches the screen through PlayState::SONG, which create() reads after the
    // reset, so it has to be set first.
    PlayState::SONG = std::make_shared<Song>(std::move(chart.value()));
    FlxG::resetState();
}

void ChartingState::loadJson(const std::string& songName) {
    const std::string name = CoolUtil::toLower(songName);
    auto chart = Song::loadFromJson(name, name);
    if (!chart) {
        FLX_TRACE("Could not reload the chart: " + chart.error());
        return;
    }
    // Replaces the song being edited, so changes not saved elsewhere are gone after the reset.
    PlayState::SONG = std::make_shared<Song>(std::move(chart.value()));
    FlxG::resetState();
}

void ChartingState::destroy() {
    // Dialogs still open write their files, but no handler of this screen runs.
    alive.reset();
    // Lets go of a dialog that is still open; with none open it does nothing.
    removeFileListeners();
    MusicBeatState::destroy();
}
