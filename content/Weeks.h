#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

// The story weeks and the difficulties, as rows: the story menu, free play, the play screen,
// the best scores and the asset generator (charts, the free-play list, the week titles) read
// them.
namespace content {

struct WeekSong {
    // In display case; lower-cased it names the chart folder, the charts and the audio.
    std::string_view name = {};
    // The chart's opponent, whose face the free-play list shows.
    std::string_view opponent = {};
};

struct Week {
    std::string_view title = {};
    // The text of the week's title picture in the menu.
    std::string_view titleArt = {};
    std::span<const WeekSong> songs = {};
    // Menu characters, left to right; "" leaves a slot empty.
    std::array<std::string_view, 3> characters = {};
};

std::span<const Week> weeks();
// Whether a song (any case) is one of the weeks' songs.
bool isWeekSong(std::string_view name);
// The chart played when none was handed to the play screen; it belongs to no week.
const WeekSong& fallbackSong();
// A week's best scores are kept as week<n><suffix>, like a song's.
std::string weekScoreName(int week);

struct Difficulty {
    // Chart files and best-score keys: <song><suffix>, week scores week<n><suffix>.
    std::string_view suffix = {};
    // The play screen's difficulty text (rich presence); "" for none.
    std::string_view label = {};
    // Free play and the pause menu; "" for none.
    std::string_view menuLabel = {};
    // The story menu's difficulty picture; "" leaves the picture as it was.
    std::string_view menuAnimation = {};
    // The word of the play screen's watermark.
    std::string_view watermark = {};
};

// By index: 0 hard, 1 alt; 2 and 3 have no suffix and no name. Any other index reads as 2.
const Difficulty& difficulty(int index);
// The indices that have a name, in order ("HARD", "ALT").
std::span<const Difficulty> namedDifficulties();

} // namespace content
