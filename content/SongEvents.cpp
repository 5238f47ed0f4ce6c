/*
 * Holds per-song behaviour as constant tables and answers which rows belong to a song. For events
 * the caller walks songEvents() and tests each row with eventMatches, since a song can own several
 * rows; cheers and set-ups have one row per song and come from a direct search. The tables differ
 * in spelling: cheers are keyed by the name as written, set-ups by the lower-case name, and events
 * by either.
 */
#include "SongEvents.h"

#include <climits>

#include "RowLookup.h"

namespace content {

namespace {

using T = EventTrigger;
using A = EventAction;

constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t PINK = 0xFFFFC0CB;

constexpr int QUILLBRAND_LONG_FLASHES[] = {2176, 2191, 2208, 2224, 2240, 2256, 2272, 2288};
// Steps 1276 to 1279 follow one another directly; as a flash still fading is kept, a later one
// shows only if the earlier has ended.
constexpr int QUILLBRAND_SHORT_FLASHES[] = {
    127,  255,  384,  640,  768,  1024, 1276, 1277, 1278, 1279, 1407, 1664, 1689, 1691, 1721, 1723, 1791, 1818,
    1820, 1849, 1851, 1920, 2304, 2432, 2440, 2448, 2457, 2464, 2473, 2480, 2488, 2496, 2504, 2512, 2520, 2528,
    2536, 2544, 2552, 2560, 2568, 2576, 2584, 2591, 2600, 2608, 2616, 2624, 2632, 2640, 2648, 2656, 2664, 2672,
    2680, 2688, 2720, 2752, 2760, 2768, 2776, 2784, 2792, 2800, 2808, 2816, 2832, 2848, 2864, 2880, 2888, 2896,
    2904, 2912, 2920, 2928, 2944, 2960, 2976, 2992, 3008, 3016, 3024, 3032, 3040, 3045, 3050};
constexpr int EMBERLOCK_FLASHES[] = {60, 1408, 1600};
constexpr int BRACKENFELL_CLOSE_UPS[] = {86, 459, 576};
// Each close-up has its way back: 86 to 96, 459 to 465, 576 to 584, and the slow one at 748 to
// 834. A step moved in one list needs its partner moved too.
constexpr int BRACKENFELL_BACK_OUT[] = {96, 465, 584, 834};
constexpr int BRACKENFELL_SLOW_CLOSE_UP[] = {748};
constexpr int FRESH_BOUNCE[] = {16};
constexpr int BOPEEBO_SILENCE[] = {128, 129, 130};

// Rows that name no trigger use Step and need `at`; Beat and OpponentNote rows leave it empty. The
// three opponent-note rows of quillbrand all apply to the same note.
constexpr SongEvent EVENTS[] = {
    {.song = "quillbrand", .at = QUILLBRAND_LONG_FLASHES, .action = A::CameraFlash, .color = WHITE, .seconds = 1.0},
    {.song = "quillbrand", .at = QUILLBRAND_SHORT_FLASHES, .action = A::CameraFlash, .color = WHITE, .seconds = 0.5},
    {.song = "quillbrand", .trigger = T::OpponentNote, .action = A::GirlfriendScared},
    {.song = "quillbrand", .trigger = T::OpponentNote, .action = A::CameraShake, .seconds = 0.03, .intensity = 0.02},
    {.song = "quillbrand", .trigger = T::OpponentNote, .action = A::HudShake, .seconds = 0.01, .intensity = 0.03},
    {.song = "emberlock", .at = EMBERLOCK_FLASHES, .action = A::CameraFlash, .color = PINK, .seconds = 0.5},
    {.song = "emberlock", .trigger = T::Beat, .action = A::PropPlays, .prop = Prop::EmberlockBG, .animation = "play"},
    {.song = "emberlock", .trigger = T::Beat, .action = A::GirlfriendDances},
    {.song = "cobblewick", .trigger = T::Beat, .action = A::GirlfriendDances},
    {.song = "hollowmere", .trigger = T::Beat, .action = A::GirlfriendDances},
    {.song = "brackenfell", .at = BRACKENFELL_CLOSE_UPS, .action = A::CameraZoom, .seconds = 1.5, .zoom = 1.4,
     .settleSeconds = 1.5},
    {.song = "brackenfell", .at = BRACKENFELL_BACK_OUT, .action = A::CameraZoom, .seconds = 1.5, .zoom = 0.6,
     .settleSeconds = 1.5},
    {.song = "brackenfell", .at = BRACKENFELL_SLOW_CLOSE_UP, .action = A::CameraZoom, .seconds = 10, .zoom = 1.2,
     .settleSeconds = 12},
    {.song = "Fresh", .exactName = true, .trigger = T::DuringBeat, .at = FRESH_BOUNCE, .action = A::CameraBounce},
    {.song = "Bopeebo", .exactName = true, .trigger = T::DuringBeat, .at = BOPEEBO_SILENCE, .action = A::VoicesMuted},
};

// Beats before the first one count as inside a window that starts at the song's start.
constexpr int FROM_START = INT_MIN;

// No edge of these windows falls on a cheering beat, so it makes no difference here whether the
// edges count.
constexpr BeatWindow PHILLY_WINDOWS[] = {{FROM_START, 249}};
// Both are cheering beats, 16 × 11 + 8 and 16 × 13 + 8, which the window alone would let through.
constexpr int PHILLY_SKIPPED[] = {184, 216};
constexpr BeatWindow BOPEEBO_WINDOWS[] = {{6, 129}};
constexpr BeatWindow BLAMMED_WINDOWS[] = {{31, 89}, {129, 189}};
constexpr BeatWindow COCOA_WINDOWS[] = {{FROM_START, 64}, {131, 144}};
constexpr BeatWindow EGGNOG_WINDOWS[] = {{11, 219}};
constexpr int EGGNOG_SKIPPED[] = {111};

// The last two numbers are `every` and `at`: Blammed cheers on 4n + 2, so its first window gives
// 34, 38 and so on to 86, and its second 130 to 186.
constexpr CheerRule CHEERS[] = {
    {"Philly", PHILLY_WINDOWS, PHILLY_SKIPPED, 16, 8},
    {"Bopeebo", BOPEEBO_WINDOWS, {}, 8, 7},
    {"Blammed", BLAMMED_WINDOWS, {}, 4, 2},
    {"Cocoa", COCOA_WINDOWS, {}, 16, 15},
    {"Eggnog", EGGNOG_WINDOWS, EGGNOG_SKIPPED, 8, 7},
};

constexpr std::string_view TUTORIAL_LINES[] = {"Hey you're pretty cute.",
                                               "Use the arrow keys to keep up \nwith me singing."};
constexpr std::string_view BOPEEBO_LINES[] = {"HEY!", "You think you can just sing\nwith my daughter like that?",
                                              "If you want to date her...",
                                              "You're going to have to go \nthrough ME first!"};
constexpr std::string_view FRESH_LINES[] = {"Not too shabby boy.", ""};
constexpr std::string_view DADBATTLE_LINES[] = {"gah you think you're hot stuff?", "If you can beat me here...",
                                                "Only then I will even CONSIDER letting you\ndate my daughter!"};

// Keys must be lower-case, or a search by the lower-cased name would miss them.
constexpr SongSetup SETUPS[] = {
    {.song = "tutorial", .dialogue = TUTORIAL_LINES},
    {.song = "bopeebo", .dialogue = BOPEEBO_LINES},
    {.song = "fresh", .dialogue = FRESH_LINES},
    {.song = "dadbattle", .dialogue = DADBATTLE_LINES},
    {.song = "senpai", .dialogueFile = "senpai/senpaiDialogue"},
    {.song = "roses", .dialogueFile = "roses/rosesDialogue", .scaredGirls = true},
    {.song = "thorns", .dialogueFile = "thorns/thornsDialogue"},
    {.song = "emberlock", .cutscene = "transition", .cutsceneSeconds = 6},
    {.song = "eggnog", .lightsOut = true},
};

} // namespace

std::span<const SongEvent> songEvents() { return EVENTS; }

bool eventMatches(const SongEvent& event, std::string_view song, std::string_view lowerSong) {
    // A Fresh row matches only a chart spelled Fresh, while a quillbrand row also takes
    // Quillbrand. Nothing here converts lowerSong, so it must arrive lower-cased.
    return event.song == (event.exactName ? song : lowerSong);
}

const CheerRule* findCheerRule(std::string_view song) {
    // The array is wrapped explicitly because deducing Row needs a real span and does not convert
    // an array.
    return findRow(std::span<const CheerRule>(CHEERS), &CheerRule::song, song);
}

const SongSetup* findSongSetup(std::string_view lowerName) {
    return findRow(std::span<const SongSetup>(SETUPS), &SongSetup::song, lowerName);
}

} // namespace content
