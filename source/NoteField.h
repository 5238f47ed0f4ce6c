#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

class Note;
class PlayState;
class Song;

// The play screen's notes: made from the chart, spawned ahead of their time, scrolled to the
// strum line with their held tails clipped there, sung by the opponent at their time and
// taken out when missed. The note lists are the play screen's own fields; this part moves
// the notes through them.
class NoteField {
public:
    static const std::array<std::string, 4> SING_NAMES;
    static const std::array<std::string, 4> SING_ALT_NAMES;

    explicit NoteField(PlayState& state);

    // Every note of the chart (heads and hold pieces) into the screen's unspawned list, in
    // time order, shifted by the offset setting and the song's offset. Gives the last note's
    // time (0 with none). Hold pieces stop at songEnd and at PlayState::MAX_CHART_PIECES for
    // the chart, one line naming the chart when they are cut.
    double generate(const Song& chart, double songEnd);
    // The four strum arrows of a side (0 the opponent, 1 the player), in the note skin, faded
    // in outside story mode.
    void buildStrumArrows(int player);
    // Moves the next note into play when it is 3.5 s away, at most one a frame.
    void spawn();
    // Places, clips, sings and misses every live note for this frame.
    void update();

    // The player's held tails that can be hit now, on the lanes held down.
    void playHeldTails(const std::array<bool, 4>& held);
    // The player's notes a press may hit now: at most one per lane, earliest first by whole
    // milliseconds; a note within 10 ms of its lane's candidate is a stacked duplicate and is
    // taken out. Gives the number of candidates.
    size_t pressable(std::array<std::shared_ptr<Note>, 4>& possible);

    // The player's strum arrows: "pressed" on a press (unless confirming), "static" once let
    // go, centred, a confirming arrow shifted by the skin's offset.
    void showKeys(const std::array<bool, 4>& pressed, const std::array<bool, 4>& held);

    // Kills, takes out of the live group and destroys a note.
    void remove(const std::shared_ptr<Note>& note);
    // Live notes by y, stable, with no allocation (the group is nearly in order already).
    void sortByY(bool ascending);

    // The note speed: the setting when it is not 1, else the chart's, to 2 decimals.
    double scrollSpeed() const;

private:
    // The per-note work of every frame.
    void updateNote(const std::shared_ptr<Note>& note);

    PlayState& state;
    // "downscroll" and the scroll speed for this frame's note walk.
    bool frameDownscroll = false;
    double frameSpeed = 1;
    // Stacked duplicates found by a press, reused so a frame allocates nothing.
    std::vector<std::shared_ptr<Note>> scratchNotes;
};
