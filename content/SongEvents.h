#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "Stages.h"

// What songs do beyond their charts, as rows: camera flashes and zoom moves on steps, dances
// and prop animations on beats, the girlfriend's cheers, reactions to the opponent's notes, and
// the set-up of a few songs (dialogue, a cut-scene, frightened background girls, the lights
// going out after the song).
namespace content {

enum class EventTrigger {
    Step,         // on each step of `at`
    Beat,         // on every beat
    DuringBeat,   // on every frame while the beat is one of `at`
    OpponentNote, // whenever the opponent sings a note
};

enum class EventAction {
    CameraFlash,      // the game camera flashes `color` for `seconds`; a flash still fading is kept
    CameraZoom,       // its zoom goes to `zoom` over `seconds`; `settleSeconds` after the step it is the resting zoom
    CameraShake,      // the game camera shakes with `intensity` for `seconds`
    HudShake,         // the HUD camera shakes with `intensity` for `seconds`
    CameraBounce,     // the zoom relaxation starts: the cameras ease back to their resting zoom every frame
    GirlfriendDances,
    GirlfriendScared, // the girlfriend plays "scared", restarted
    PropPlays,        // the stage prop `prop` plays `animation` (not restarted while it runs)
    VoicesMuted,
};

struct SongEvent {
    // Compared with the chart's name lower-cased, or exactly as written with `exactName`.
    std::string_view song = {};
    bool exactName = false;
    EventTrigger trigger = EventTrigger::Step;
    // Steps or beats, ascending.
    std::span<const int> at = {};
    EventAction action = EventAction::CameraFlash;
    uint32_t color = 0;
    double seconds = 0;
    double zoom = 0;
    double settleSeconds = 0;
    double intensity = 0;
    Prop prop = Prop::None;
    std::string_view animation = {};
};

// Every row; a song's rows apply in this order.
std::span<const SongEvent> songEvents();
bool eventMatches(const SongEvent& event, std::string_view song, std::string_view lowerSong);

// The girlfriend cheers on beats `every` × n + `at` inside the windows, except the skipped
// beats; the song's name is compared exactly.
struct BeatWindow {
    int first = 0, last = 0;
};
struct CheerRule {
    std::string_view song = {};
    std::span<const BeatWindow> windows = {};
    std::span<const int> skipped = {};
    int every = 1;
    int at = 0;
};
// Null for a song without cheers.
const CheerRule* findCheerRule(std::string_view song);

// The set-up of a song, by its lower-case name.
struct SongSetup {
    std::string_view song = {};
    // The dialogue box's lines, or the text asset data/<dialogueFile>.txt holding them.
    std::span<const std::string_view> dialogue = {};
    std::string_view dialogueFile = {};
    // Played over the screen in story mode before the countdown starts, which then waits
    // `cutsceneSeconds`.
    std::string_view cutscene = {};
    double cutsceneSeconds = 0;
    // The school's background girls start frightened (with distractions on).
    bool scaredGirls = false;
    // When the next story song follows, the screen goes black with the lights-off sound.
    bool lightsOut = false;
};
// Null for a song with no set-up of its own.
const SongSetup* findSongSetup(std::string_view lowerName);

} // namespace content
