/*
 * Keeps the weeks, their songs and the difficulties in constant tables and hands out views of them
 * or references into them, so callers never own or free a row. Song lookup walks the weeks in
 * table order and compares names without regard to ASCII case.
 */
#include "Weeks.h"

#include <iterator>

namespace content {

namespace {

constexpr WeekSong CINDERHALL_SONGS[] = {
    {"Cobblewick", "ulvo"},
    {"Hollowmere", "tavishe"},
    {"Quillbrand", "tavishe-dark"},
    {"Emberlock", "tavishe-lucifer"},
};
constexpr WeekSong BONUS_SONGS[] = {{"Brackenfell", "bonus"}};

constexpr Week WEEKS[] = {
    {"Cinderhall HD", "CINDER HALL", CINDERHALL_SONGS, {"quorl", "bf", "gf"}},
    {"Bonus", "BONUS", BONUS_SONGS, {"", "bf", "gf"}},
};

constexpr WeekSong FALLBACK{"Tutorial", "gf"};

// The row number is the index callers pass. The two named rows must stay first because
// namedDifficulties returns that prefix, and row 2 must stay where it is because difficulty falls
// back to it for -1 or 4.
constexpr Difficulty DIFFICULTIES[] = {
    {"-hard", "Hard", "HARD", "hard", "Hard"},
    {"-alt", "Alt", "ALT", "alt", "Alt"},
    {"", "", "", "", "Hard"},
    {"", "", "", "", "Alt"},
};

// Song names are compared after lower-casing A to Z only.
constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

} // namespace

std::span<const Week> weeks() { return WEEKS; }

bool isWeekSong(std::string_view name) {
    for (const Week& week : WEEKS)
        for (const WeekSong& song : week.songs)
            if (sameIgnoringCase(song.name, name)) return true;
    return false;
}

const WeekSong& fallbackSong() { return FALLBACK; }

std::string weekScoreName(int week) { return "week" + std::to_string(week); }

const Difficulty& difficulty(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(DIFFICULTIES))) return DIFFICULTIES[2];
    return DIFFICULTIES[index];
}

std::span<const Difficulty> namedDifficulties() { return std::span(DIFFICULTIES).first(2); }

} // namespace content
