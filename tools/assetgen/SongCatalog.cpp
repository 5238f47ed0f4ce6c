/*
 * Fills in the plans that SongComposer::compose turns into scores. Opponents of the playable songs
 * come from the content tables, and crashes and sweeps are either fixed step numbers or read from
 * the song events. Fields a plan leaves alone keep the defaults in SongPlan. Form lists count
 * sections while accent and riser lists count steps, so the two have to be kept in line by hand:
 * at 16 steps a section, section 24 begins at step 384.
 */
#include "SongCatalog.h"

#include "SongEvents.h"
#include "Stages.h"
#include "Weeks.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

// The steps of a song's step events that pass a test, in table order: the music puts its
// crashes and sweeps where the play screen flashes and zooms.
template <typename Test>
std::vector<int> eventSteps(std::string_view song, Test test) {
    std::vector<int> steps;
    for (const content::SongEvent& event : content::songEvents()) {
        // Only step-triggered events count, because their `at` values are steps that can go
        // straight into a plan. The song name must match exactly, and callers pass a lower-case
        // spelling here, not the plan's display name.
        if (event.exactName || event.song != song || event.trigger != content::EventTrigger::Step) continue;
        if (test(event)) steps.insert(steps.end(), event.at.begin(), event.at.end());
    }
    return steps;
}

std::vector<int> flashSteps(std::string_view song) {
    return eventSteps(song, [](const content::SongEvent& e) { return e.action == content::EventAction::CameraFlash; });
}

// Both lists in one, in step order.
std::vector<int> merged(std::vector<int> a, const std::vector<int>& b) {
    // Duplicates stay: a step found in both lists appears twice, and renderInst then lays two
    // crashes on top of each other.
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    return a;
}

// A week song's row (its name and opponent).
const content::WeekSong& weekSong(std::string_view name) {
    for (const content::Week& week : content::weeks())
        for (const content::WeekSong& song : week.songs)
            if (song.name == name) return song;
    // Throwing here keeps a renamed or mistyped title from yielding a plan without an opponent.
    // The comparison above is exact, case included.
    throw std::logic_error("no week song " + std::string(name));
}

// The zoom moves of a song: a crash where the camera goes back to the stage's resting zoom, a
// sweep up to each quick close-up, and a long sweep under a slow one until the next move.
void followZooms(SongPlan& plan, std::string_view song) {
    // The zooms are compared with ==, so a move counts as a return only if its number equals the
    // stage's zoom exactly; anything else is taken for a close-up.
    const double rest = content::stageForSong(song).zoom;
    auto zoom = [](const content::SongEvent& e) { return e.action == content::EventAction::CameraZoom; };
    std::vector<int> moves = eventSteps(song, zoom);
    // upper_bound below needs ascending steps, and eventSteps returns them in table order.
    std::sort(moves.begin(), moves.end());
    // Accents and risersTo are replaced, so steps set on the plan before this call are lost;
    // longRisers is only added to.
    plan.accents = eventSteps(song, [&](const content::SongEvent& e) { return zoom(e) && e.zoom == rest; });
    plan.risersTo = eventSteps(song, [&](const content::SongEvent& e) {
        return zoom(e) && e.zoom != rest && e.seconds <= 1.5;
    });
    for (int from : eventSteps(song, [&](const content::SongEvent& e) {
             return zoom(e) && e.zoom != rest && e.seconds > 1.5;
         })) {
        // Finds the first move strictly later than this one, so two moves on the same step cannot
        // give a sweep of no length. With moves at 64, 128 and 192, a slow one at 128 yields {128,
        // 192}. A slow move with nothing after it gets no sweep.
        const auto next = std::upper_bound(moves.begin(), moves.end(), from);
        if (next != moves.end()) plan.longRisers.push_back({from, *next});
    }
}

} // namespace

std::vector<SongPlan> SongCatalog::playableSongs() {
    std::vector<SongPlan> songs;

    SongPlan tutorial;
    tutorial.name = std::string(content::fallbackSong().name);
    tutorial.player2 = std::string(content::fallbackSong().opponent);
    tutorial.bpm = 100;
    tutorial.sections = 16;
    tutorial.keyRoot = 60;
    tutorial.minor = false;
    tutorial.progression = {0, 4, 5, 3};
    tutorial.intensity = {{0, 1}, {4, 2}, {14, 1}};
    // Silent sections are listed in pairs because compose looks only at the first section of each
    // two-section turn; listing section 1 alone would silence nothing.
    tutorial.silentSections = {0, 1};
    tutorial.speed = 1.5;
    tutorial.style = SongStyle::Soft;
    tutorial.opponentVoice = 2;
    tutorial.playerVoice = 1;
    tutorial.seed = 11;
    songs.push_back(tutorial);

    SongPlan cobble;
    cobble.name = "Cobblewick";
    cobble.player2 = std::string(weekSong(cobble.name).opponent);
    cobble.bpm = 120;
    cobble.sections = 48;
    cobble.keyRoot = 62;
    cobble.minor = false;
    cobble.progression = {0, 5, 3, 4};
    cobble.intensity = {{0, 1}, {2, 2}, {16, 3}, {24, 1}, {28, 3}, {44, 2}};
    cobble.silentSections = {0, 1};
    // Steps 256, 384, 448 and 704 are the starts of sections 16, 24, 28 and 44, where the level
    // changes, and 32 is where the singing starts. Moving a part of the form means moving its step
    // here too.
    cobble.accents = {32, 256, 384, 448, 704};
    cobble.risersTo = {256, 448};
    cobble.speed = 2.0;
    cobble.style = SongStyle::Church;
    cobble.opponentVoice = 0;
    cobble.seed = 21;
    songs.push_back(cobble);

    SongPlan hollow;
    hollow.name = "Hollowmere";
    hollow.player2 = std::string(weekSong(hollow.name).opponent);
    hollow.bpm = 130;
    // Section 24 is step 384, so the faster tempo arrives together with level 3, a crash and the
    // end of a riser. The silent sections 22 and 23 are a player turn, which leaves the call
    // before them unanswered.
    hollow.tempoChanges = {{24, 165}};
    hollow.sections = 48;
    hollow.keyRoot = 57;
    hollow.minor = true;
    hollow.progression = {0, 5, 2, 6};
    hollow.intensity = {{0, 1}, {2, 2}, {12, 3}, {20, 1}, {24, 3}, {40, 2}, {44, 3}};
    hollow.silentSections = {0, 1, 22, 23};
    hollow.accents = {32, 192, 384, 640};
    hollow.risersTo = {384};
    hollow.speed = 2.2;
    hollow.style = SongStyle::Dark;
    hollow.opponentVoice = 2;
    hollow.seed = 33;
    songs.push_back(hollow);

    SongPlan quill;
    quill.name = "Quillbrand";
    quill.player2 = std::string(weekSong(quill.name).opponent);
    quill.bpm = 200;
    quill.sections = 192;
    quill.keyRoot = 55;
    quill.minor = true;
    quill.progression = {0, 6, 5, 4};
    quill.intensity = {{0, 1},   {8, 2},   {24, 3},  {40, 1},  {48, 2},  {64, 3},  {80, 1},  {88, 2},
                       {104, 3}, {120, 2}, {136, 3}, {144, 1}, {152, 3}};
    // Sections 80 and 81 are an opponent turn. With no call to echo, the player's phrase at
    // section 82 is composed afresh.
    quill.silentSections = {0, 1, 80, 81};
    // Both ends are included, but compose marks opponent turns only: 136 to 143 gives 136, 137,
    // 140 and 141.
    quill.altSections = {{136, 143}, {152, 191}};
    quill.accents = flashSteps("quillbrand");
    quill.risersTo = {128, 384, 1024, 2176, 2432};
    quill.speed = 2.6;
    quill.style = SongStyle::Dark;
    quill.opponentVoice = 3;
    quill.seed = 47;
    songs.push_back(quill);

    SongPlan ember;
    ember.name = "Emberlock";
    ember.player2 = std::string(weekSong(ember.name).opponent);
    ember.bpm = 150;
    ember.sections = 104;
    ember.keyRoot = 52;
    ember.minor = true;
    ember.progression = {0, 3, 5, 4};
    ember.intensity = {{0, 1}, {4, 2}, {40, 3}, {56, 1}, {64, 2}, {88, 3}};
    ember.silentSections = {0, 1, 2, 3};
    ember.accents = merged(flashSteps("emberlock"), {64, 640, 1024});
    ember.risersTo = {64, 1408, 1600};
    ember.speed = 2.4;
    ember.style = SongStyle::Church;
    ember.opponentVoice = 3;
    ember.seed = 59;
    songs.push_back(ember);

    SongPlan bracken;
    bracken.name = "Brackenfell";
    bracken.player2 = std::string(weekSong(bracken.name).opponent);
    bracken.bpm = 160;
    bracken.sections = 60;
    bracken.keyRoot = 58;
    bracken.minor = false;
    bracken.progression = {0, 3, 4, 3};
    bracken.intensity = {{0, 1}, {6, 2}, {28, 3}, {36, 2}, {46, 1}, {52, 3}};
    bracken.silentSections = {0, 1};
    followZooms(bracken, "brackenfell");
    bracken.speed = 2.3;
    bracken.style = SongStyle::Funk;
    bracken.opponentVoice = 4;
    bracken.seed = 71;
    songs.push_back(bracken);

    return songs;
}

SongPlan SongCatalog::menuTrack() {
    SongPlan s;
    s.name = "freakyMenu";
    s.bpm = 102;
    s.sections = 16;
    s.keyRoot = 60;
    s.minor = false;
    s.progression = {0, 5, 3, 4};
    s.intensity = {{0, 1}, {4, 2}, {12, 3}};
    s.style = SongStyle::Bright;
    s.seed = 5;
    // compose does not copy this flag into the score, so the code that renders the track has to
    // hand it on as renderInst's withLead.
    s.leadInInst = true;
    return s;
}

SongPlan SongCatalog::pauseTrack() {
    SongPlan s;
    s.name = "breakfast";
    s.bpm = 90;
    s.sections = 16;
    s.keyRoot = 65;
    s.minor = false;
    s.progression = {0, 3, 1, 4};
    s.intensity = {{0, 1}, {8, 2}};
    s.style = SongStyle::Soft;
    s.seed = 7;
    s.leadInInst = true;
    return s;
}

SongPlan SongCatalog::gameOverTrack(bool pixel) {
    SongPlan s;
    s.name = pixel ? "gameOver-pixel" : "gameOver";
    s.bpm = 100;
    // Four sections make two turns: one call and one answer.
    s.sections = 4;
    s.keyRoot = 57;
    s.minor = true;
    s.progression = {0, 5, 3, 4};
    s.intensity = {{0, 1}};
    s.style = pixel ? SongStyle::Chip : SongStyle::Dark;
    s.seed = pixel ? 13 : 12;
    s.leadInInst = true;
    return s;
}

SongPlan SongCatalog::lunchbox(bool scary) {
    SongPlan s;
    s.name = scary ? "LunchboxScary" : "Lunchbox";
    s.bpm = scary ? 80 : 110;
    s.sections = 8;
    s.keyRoot = scary ? 50 : 64;
    s.minor = scary;
    s.progression = scary ? std::vector<int>{0, 1, 0, 6} : std::vector<int>{0, 3, 4, 0};
    // Level 0 makes compose skip the melody and renderInst drop kick, snare, bass and arpeggio, so
    // the scary version is carried by pads and a soft hat on each beat.
    s.intensity = {{0, scary ? 0 : 1}};
    s.style = scary ? SongStyle::Dark : SongStyle::Chip;
    s.seed = scary ? 17 : 16;
    s.leadInInst = true;
    return s;
}

} // namespace assetgen
