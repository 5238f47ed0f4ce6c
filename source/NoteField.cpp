/*
 * Turns a chart into notes and runs them through play, working on the lists that PlayState owns.
 * generate fills unspawnNotes in time order, spawn moves due notes into the live group, and update
 * places, clips, sings or misses each live note against the strum arrows that buildStrumArrows
 * made. pressable and playHeldTails pick the notes that the player's keys can hit, and showKeys
 * animates the player's arrows. Notes that are sung, missed or dropped as duplicates leave through
 * remove, which takes them out of the group and destroys them.
 */
#include "NoteField.h"

#include <algorithm>
#include <cmath>

#include "Character.h"
#include "Conductor.h"
#include "Note.h"
#include "NoteSkins.h"
#include "Paths.h"
#include "PlayState.h"
#include "Settings.h"
#include "SongEvents.h"
#include "app/FlxG.h"
#include "display/FlxCamera.h"
#include "display/FlxSprite.h"
#include "sound/FlxSound.h"
#include "tween/FlxEase.h"
#include "tween/FlxTween.h"
#include "util/Log.h"
#include "util/Std.h"

using namespace flixel;

// Both tables are indexed by lane; updateNote takes the second one in sections that have altAnim
// set.
const std::array<std::string, 4> NoteField::SING_NAMES = {"singLEFT", "singDOWN", "singUP", "singRIGHT"};
const std::array<std::string, 4> NoteField::SING_ALT_NAMES = {"singLEFT-alt", "singDOWN-alt", "singUP-alt",
                                                              "singRIGHT-alt"};

// The reserve lets pressable collect up to 16 duplicates without allocating during play.
NoteField::NoteField(PlayState& state) : state(state) { scratchNotes.reserve(16); }

// Builds heads and tail pieces in chart order, because each note is constructed with the one
// before it as its previous note, and sorts by time only afterwards. Returns the time of the last
// note or piece, or 0 for a chart without notes.
double NoteField::generate(const Song& chart, double songEnd) {
    const double globalOffset = Settings::offset.get();
    const double songOffset = PlayState::songOffset;
    const double stepCrochet = Conductor::stepCrochet;
    const content::NoteSkin* skin = state.noteSkin;
    // A broken chart's endless holds are cut short rather than filling memory: each hold, the
    // whole chart, and at where the song can end at the latest.
    constexpr double MAX_PIECES = 65536;
    double piecesLeft = PlayState::MAX_CHART_PIECES;
    double piecesPastEnd = 0, piecesOverBudget = 0;
    size_t cutHolds = 0;
    double longestCut = 0;
    // Spawned notes join the HUD camera; giving them the list now keeps spawning allocation-free.
    const std::vector<std::shared_ptr<FlxCamera>> hudCameras = {state.camHUD};
    // Each note with its time, so the time sort stays in the cache rather than reaching into
    // every note.
    struct Generated {
        double time;
        std::shared_ptr<Note> note;
    };
    std::vector<Generated> generated;
    size_t headNotes = 0;
    for (const Section& section : chart.notes) headNotes += section.sectionNotes.size();
    generated.reserve(headNotes);
    auto keep = [&](std::shared_ptr<Note> note) {
        note->scrollFactor.set(0, 0);
        note->cameras = hudCameras;
        // The braces evaluate left to right, so the time is read before the pointer is moved away.
        generated.push_back({note->strumTime, std::move(note)});
    };
    // Every note of the chart wears the same skin: look it up once.
    const Note::SkinScope skins;
    for (const Section& section : chart.notes) {
        for (const SectionNote& entry : section.sectionNotes) {
            double noteTime = entry.strumTime + globalOffset + songOffset;
            if (noteTime < 0) noteTime = 0;
            // Values 0 to 3 belong to the side the section names and values above 3 to the other
            // one: 6 in a mustHitSection gives lane 2 for the opponent. fmod keeps the sign, so a
            // negative value gives a lane of 0 or below.
            const int lane = static_cast<int>(std::trunc(std::fmod(entry.noteData, 4.0)));
            bool playerNote = section.mustHitSection;
            if (entry.noteData > 3) playerNote = !playerNote;

            std::shared_ptr<Note> oldNote = generated.empty() ? nullptr : generated.back().note;
            auto headNote = std::make_shared<Note>(noteTime, lane, std::move(oldNote), false, skin);
            headNote->sustainLength = entry.sustainLength;
            // keep takes over the pointer, but the note stays where it is on the heap, so this
            // reference holds even when generated grows.
            Note& head = *headNote;
            keep(std::move(headNote));

            // One piece per whole step: a 500 ms hold with steps of 150 ms gives floor(3.33) = 3
            // pieces. A negative length, or a division that yields infinity or NaN, gives none.
            double pieces = std::floor(head.sustainLength / stepCrochet);
            if (!std::isfinite(pieces) || pieces < 0) pieces = 0;
            if (pieces > MAX_PIECES) {
                ++cutHolds;
                longestCut = std::max(longestCut, head.sustainLength);
                pieces = MAX_PIECES;
            }
            // Counts the whole steps left before the song's end: with the end at 10000, a note at
            // 9800 and steps of 150 ms, one piece fits. A note past the end keeps its head and
            // gets no tail.
            const double fit = std::max(0.0, std::floor((songEnd - noteTime) / stepCrochet));
            if (pieces > fit) {
                piecesPastEnd += pieces - fit;
                pieces = fit;
            }
            // The budget is shared by the whole chart and charged only for pieces really made.
            // With 10 left, a hold of 30 gets 10 pieces, 20 are counted as left out, and later
            // holds get heads only.
            if (pieces > piecesLeft) {
                piecesOverBudget += pieces - piecesLeft;
                pieces = piecesLeft;
            }
            piecesLeft -= pieces;
            // Piece k stands k + 1 steps after the head, so a head at 1000 with steps of 150 ms
            // has pieces at 1150, 1300 and so on. Taking generated.back() as previous note links
            // the first piece to the head and each later one to the piece before it, which the
            // Note constructor then turns from a tail end into a hold segment.
            for (int k = 0; k < static_cast<int>(pieces); ++k) {
                auto sustainNote = std::make_shared<Note>(noteTime + stepCrochet * k + stepCrochet, lane,
                                                          generated.back().note, true, skin);
                sustainNote->mustPress = playerNote;
                if (sustainNote->mustPress) sustainNote->x += FlxG::width / 2.0;
                keep(std::move(sustainNote));
            }

            head.mustPress = playerNote;
            if (head.mustPress) head.x += FlxG::width / 2.0;
        }
    }
    if (cutHolds > 0 || piecesPastEnd > 0 || piecesOverBudget > 0) {
        std::string cuts;
        auto add = [&cuts](const std::string& what) { cuts += (cuts.empty() ? "" : ", ") + what; };
        if (cutHolds > 0)
            add(std::to_string(cutHolds) + " hold(s) cut to " + Std::string(MAX_PIECES) + " pieces each (the longest " +
                Std::string(longestCut) + " ms)");
        if (piecesPastEnd > 0)
            add(Std::string(piecesPastEnd) + " hold pieces past the song's end at " + Std::string(songEnd) + " ms left out");
        if (piecesOverBudget > 0)
            add(Std::string(piecesOverBudget) + " hold pieces over the chart's " + Std::string(PlayState::MAX_CHART_PIECES) +
                " left out");
        FLX_TRACE("chart of " + chart.song + ": " + cuts);
    }
    // In time order, ties kept in chart order.
    std::stable_sort(generated.begin(), generated.end(),
                     [](const Generated& a, const Generated& b) { return a.time < b.time; });
    // Sorting leaves prevNote alone: it still names the note generated just before, which need not
    // be the neighbour in this list.
    state.unspawnNotes.clear();
    for (Generated& g : generated) state.unspawnNotes.push_back(std::move(g.note));
    return state.unspawnNotes.empty() ? 0 : state.unspawnNotes.back()->strumTime;
}

// Adds one row of four arrows, with player 0 on the left half and 1 on the right. updateNote finds
// an opponent note's arrow by lane among the first entries of strumLineNotes, so the opponent's
// row has to be added before the player's.
void NoteField::buildStrumArrows(int player) {
    PlayState& s = state;
    const content::NoteSkin& skin = *s.noteSkin;
    // One animation from the skin's atlas prefix or grid cells.
    auto addFrames = [](FlxSprite& arrow, const std::string& name, const content::SkinFrames& frames, double fps,
                        bool loop) {
        if (frames.cellCount > 0)
            arrow.animation.add(name, std::vector<int>(frames.cells.begin(), frames.cells.begin() + frames.cellCount),
                                fps, loop);
        else
            arrow.animation.addByPrefix(name, std::string(frames.prefix), fps, loop);
    };
    for (int i = 0; i < 4; ++i) {
        auto arrow = std::make_shared<FlxSprite>(0, s.strumLine->y);
        if (skin.grid) arrow->loadGraphic(Paths::image(std::string(skin.image)), true, skin.cellWidth, skin.cellHeight);
        else arrow->setFrames(Paths::getSparrowAtlas(std::string(skin.image)));
        for (const content::ColourAnimation& colour : skin.colours)
            addFrames(*arrow, std::string(colour.name), colour.frames, 30, true);
        arrow->antialiasing = skin.antialiasing;
        arrow->setGraphicSize(static_cast<int>(arrow->width * skin.scale));
        arrow->x += Note::swagWidth * i;
        const content::LaneSkin& lane = skin.lanes[static_cast<size_t>(i)];
        addFrames(*arrow, "static", lane.arrowStatic, 30, true);
        addFrames(*arrow, "pressed", lane.arrowPressed, lane.pressedFps, false);
        addFrames(*arrow, "confirm", lane.arrowConfirm, lane.confirmFps, false);
        arrow->updateHitbox();
        arrow->scrollFactor.set(0, 0);

        // Outside story mode the arrows fade in one after another, starting at 0.5, 0.7, 0.9 and
        // 1.1 seconds. The tween's target is computed after the 10 pixels are taken off, so each
        // arrow ends on the strum line's y.
        if (!PlayState::isStoryMode) {
            arrow->y -= 10;
            arrow->alpha = 0;
            FlxTween::tween(arrow, {{"y", arrow->y + 10}, {"alpha", 1}}, 1,
                            {.ease = FlxEase::circOut, .startDelay = 0.5 + 0.2 * i});
        }
        // showKeys reads the lane back from this ID.
        arrow->ID = i;
        if (player == 1) s.playerStrums->add(arrow);
        arrow->animation.play("static");
        arrow->x += 50;
        // With a screen width of 1280, lane 2 of player 1 ends at 224 + 50 + 640 = 914.
        arrow->x += FlxG::width / 2.0 * player;
        s.strumLineNotes->add(arrow);
    }
}

// Looks at the front note only, which is enough because the list is in time order: a note at 10000
// enters once the song passes 6500. One call adds at most one note, so a chord comes in over
// several calls.
void NoteField::spawn() {
    auto& unspawned = state.unspawnNotes;
    if (!unspawned.empty() && unspawned.front()->strumTime - Conductor::songPosition < 3500) {
        state.notes->add(unspawned.front());
        unspawned.pop_front();
    }
}

void NoteField::update() {
    // The settings every note reads, looked up once for the whole walk.
    frameDownscroll = Settings::downscroll.get();
    frameSpeed = scrollSpeed();
    state.notes->forEachAlive([this](const std::shared_ptr<Note>& note) { updateNote(note); });
}

// A setting of exactly 1 means the chart's own speed. The result is rounded to two decimals, so
// 1.237 becomes 1.24.
double NoteField::scrollSpeed() const {
    const double setting = Settings::scrollSpeed.get();
    const double speed = setting != 1 ? setting : PlayState::SONG->speed;
    return std::floor(speed * 100 + 0.5) / 100;
}

void NoteField::updateNote(const std::shared_ptr<Note>& note) {
    PlayState& s = state;
    if (note->tooLate) {
        note->active = false;
        note->visible = false;
    } else {
        note->visible = true;
        note->active = true;
    }

    // A negative noteData is folded to its absolute value, and lanes from 4 up get no arrow.
    // Without an arrow the note is not placed, but the singing and miss handling below still
    // apply.
    const int lane = static_cast<int>(std::abs(note->noteData));
    const bool laneOk = lane < 4;
    const std::vector<std::shared_ptr<FlxSprite>>& strums =
        note->mustPress ? s.playerStrums->members : s.strumLineNotes->members;
    FlxSprite* strum = laneOk && static_cast<size_t>(lane) < strums.size() ? strums[lane].get() : nullptr;
    // Clipping measures against this arrow from the start of strumLineNotes for both sides,
    // whereas placement uses the arrow of the note's own side.
    const std::vector<std::shared_ptr<FlxSprite>>& arrows = s.strumLineNotes->members;
    FlxSprite* laneArrow = laneOk && static_cast<size_t>(lane) < arrows.size() ? arrows[lane].get() : nullptr;

    if (!note->modifiedByLua && strum) {
        const bool downscroll = frameDownscroll;
        const double speed = frameSpeed;
        // Negative while the note is still to come. At speed 2, a note 1000 ms early stands 0.45 *
        // 1000 * 2 = 900 pixels from its arrow, below it in upscroll and above it in downscroll.
        const double d = Conductor::songPosition - note->strumTime;
        note->y = downscroll ? strum->y + 0.45 * d * speed : strum->y - 0.45 * d * speed;
        if (note->isSustainNote) {
            if (downscroll) {
                if (note->animation.name().ends_with("end") && note->prevNote) note->y += note->prevNote->height;
                else note->y += note->height / 2;
            } else {
                note->y -= note->height / 2;
            }
            // Opponent pieces are cut at the arrows in any case. The player's are cut only once
            // hit, or when the piece before was hit and this one is not hittable now, so a tail
            // nobody holds scrolls past whole.
            const bool clip = !note->mustPress || note->wasGoodHit ||
                              (note->prevNote && note->prevNote->wasGoodHit && !note->canBeHit);
            const double clipLine = s.strumLine->y + Note::swagWidth / 2;
            if (clip && laneArrow) {
                if (downscroll) {
                    if (note->y - note->offset.y * note->scale.y + note->height >= clipLine) {
                        // The rectangle is in frame pixels, hence the division by scale. Sustain
                        // pieces are flipped in downscroll, so the part kept lies at the frame's
                        // far end: with 56 rows left of a 100-row frame, it starts at row 44.
                        FlxRect rect(0, 0, note->frameWidth() * 2, note->frameHeight() * 2);
                        rect.height = (laneArrow->y + Note::swagWidth / 2 - note->y) / note->scale.y;
                        rect.y = note->frameHeight() - rect.height;
                        note->clipRect = rect;
                    }
                } else if (note->y + note->offset.y * note->scale.y <= clipLine) {
                    // Here the rows above the arrow's centre go. If the piece starts 30 pixels
                    // above it at scale 1.5 and is 90 pixels tall, y becomes 20 and the height 60
                    // - 20 = 40.
                    FlxRect rect(0, 0, note->width / note->scale.x, note->height / note->scale.y);
                    rect.y = (laneArrow->y + Note::swagWidth / 2 - note->y) / note->scale.y;
                    rect.height -= rect.y;
                    note->clipRect = rect;
                }
            }
        }
    }

    // The opponent sings the notes that reached their time.
    if (!note->mustPress && note->wasGoodHit) {
        if (PlayState::SONG->song != "Tutorial") s.camZooming = true;
        const Section* section = s.currentSection();
        const bool alt = section && section->altAnim;
        if (laneOk) s.dad->playAnim(alt ? SING_ALT_NAMES[lane] : SING_NAMES[lane], true);
        for (const content::SongEvent* event : s.events)
            if (event->trigger == content::EventTrigger::OpponentNote) s.applyEvent(*event);
        s.callLua("playerTwoSing", {static_cast<double>(lane), Conductor::songPosition});
        s.dad->holdTimer = 0;
        if (PlayState::SONG->needsVoices) s.vocals->setVolume(1);
        note->active = false;
        remove(note);
        // The note is destroyed by now, so the placement and miss code below must not run for it.
        return;
    }

    // Notes follow their lane's strum arrow.
    if (!note->modifiedByLua && strum) {
        if (note->mustPress || !note->wasGoodHit) {
            note->visible = strum->visible;
            note->x = strum->x;
            if (!note->isSustainNote) note->angle = strum->angle;
            note->alpha = static_cast<double>(strum->alpha);
        }
    }

    if (note->isSustainNote) note->x += note->width / 2 + 17;

    // A player's note that passed unplayed.
    if (note->mustPress && note->tooLate) {
        // A tail piece that was hit is removed without a penalty; any other late note costs health
        // and mutes the vocals until something raises them again.
        if (!(note->isSustainNote && note->wasGoodHit)) {
            s.health -= 0.075;
            s.vocals->setVolume(0);
            if (PlayState::theFunne) s.noteMiss(note->noteData, note);
        }
        note->active = false;
        note->visible = false;
        remove(note);
    }
}

void NoteField::playHeldTails(const std::array<bool, 4>& held) {
    // A played piece leaves the group, so the note moving into its slot waits for the next
    // frame, as in any walk that removes.
    auto& members = state.notes->members;
    for (size_t i = 0; i < members.size(); ++i) {
        // Held by copy, since goodNoteHit can take the note out of members and a reference to the
        // slot would then name another note or none.
        const std::shared_ptr<Note> note = members[i];
        if (!note || !note->exists || !note->alive || note->isDestroyed()) continue;
        if (note->isSustainNote && note->canBeHit && note->mustPress && note->noteData >= 0 && note->noteData < 4 &&
            held[static_cast<size_t>(note->noteData)]) {
            state.goodNoteHit(note);
        }
    }
}

// Fills possible with at most one note per lane, the earliest hittable one, and returns how many
// there are; only that many entries are meaningful. As a side effect it removes duplicates from
// the live group.
size_t NoteField::pressable(std::array<std::shared_ptr<Note>, 4>& possible) {
    size_t possibleCount = 0;
    scratchNotes.clear();
    const auto& members = state.notes->members;
    for (size_t i = 0; i < members.size(); ++i) {
        const std::shared_ptr<Note>& note = members[i];
        if (!note || !note->exists || !note->alive || note->isDestroyed()) continue;
        if (!note->canBeHit || !note->mustPress || note->tooLate || note->wasGoodHit) continue;
        // possibleCount doubles as the mark for "lane not seen yet", since no valid index can
        // equal it.
        size_t found = possibleCount;
        for (size_t c = 0; c < possibleCount; ++c)
            if (possible[c]->noteData == note->noteData) found = c;
        if (found == possibleCount) {
            if (possibleCount < possible.size()) possible[possibleCount++] = note;
            continue;
        }
        const std::shared_ptr<Note>& current = possible[found];
        // Notes under 10 ms apart in one lane count as the same note: with 1000 chosen, one at
        // 1006 is dropped, while one at 1200 stays in the group for a later press.
        if (std::abs(note->strumTime - current->strumTime) < 10) {
            scratchNotes.push_back(note);
        } else if (note->strumTime < current->strumTime) {
            // The earlier note takes the lane and goes to the end of the search order.
            for (size_t c = found; c + 1 < possibleCount; ++c) possible[c] = possible[c + 1];
            possible[possibleCount - 1] = note;
        }
    }
    // Removal waits until the walk is over, because taking a note out of members during it would
    // shift the slots still to be visited.
    for (const std::shared_ptr<Note>& duplicate : scratchNotes) remove(duplicate);
    scratchNotes.clear();

    // Earliest first by whole milliseconds, stable.
    for (size_t i = 1; i < possibleCount; ++i) {
        // An insertion sort over at most four entries; it stops at the first pair already in
        // order.
        for (size_t j = i; j > 0; --j) {
            const int diff = Std::int_(possible[j]->strumTime - possible[j - 1]->strumTime);
            if (diff >= 0) break;
            std::swap(possible[j], possible[j - 1]);
        }
    }
    return possibleCount;
}

void NoteField::showKeys(const std::array<bool, 4>& pressed, const std::array<bool, 4>& held) {
    const double confirmOffset = state.noteSkin->confirmOffset;
    for (const std::shared_ptr<FlxSprite>& spr : state.playerStrums->members) {
        if (!spr) continue;
        const int lane = spr->ID;
        if (lane < 0 || lane >= 4) continue;
        // A running "confirm" is not cut short by a new press; it lasts until the key is no longer
        // held, when the next line returns the arrow to "static".
        if (pressed[lane] && spr->animation.name() != "confirm") spr->animation.play("pressed");
        if (!held[lane]) spr->animation.play("static");
        // The animations' frames can differ in size, so the offset is centred anew each time. That
        // also resets it, which keeps the confirm shift below from adding up over frames.
        spr->centerOffsets();
        if (spr->animation.name() == "confirm" && confirmOffset != 0) {
            spr->offset.x -= confirmOffset;
            spr->offset.y -= confirmOffset;
        }
    }
}

// The argument must not refer to a slot of notes->members, since the slot is spliced out before
// destroy is called through it. The object itself outlives this call while a following note still
// owns it as its previous note, and updateNote reads it through prevNote.
void NoteField::remove(const std::shared_ptr<Note>& note) {
    note->kill();
    state.notes->remove(note, true);
    note->destroy();
}

// An insertion sort: cheap when the list is nearly in order already, and the strict comparison
// keeps notes of equal y in their present order.
void NoteField::sortByY(bool ascending) {
    auto& list = state.notes->members;
    auto before = [ascending](const std::shared_ptr<Note>& a, const std::shared_ptr<Note>& b) {
        // Null slots sink to the end: a note goes before a null, and two nulls stay as they are.
        if (!a || !b) return a && !b;
        return ascending ? a->y < b->y : a->y > b->y;
    };
    for (size_t i = 1; i < list.size(); ++i)
        for (size_t j = i; j > 0 && before(list[j], list[j - 1]); --j) std::swap(list[j], list[j - 1]);
}
