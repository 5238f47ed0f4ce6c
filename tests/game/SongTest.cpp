/*
 * Feeds chart text to Song::parseJSONshit and checks the result, either a filled Song or an error
 * with a message. The tests fix how lenient the parser is: which gaps read as empty values, which
 * note rows are dropped, and which faults reject the whole chart. A parsed song is also written
 * with toJson and read again, and values that parse but look wrong are counted by oddities(). The
 * last test takes the longer path through PlayRunner::loadChart with a real temporary file, where
 * that count ends up in the log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "PlayRunner.h"
#include "Song.h"
#include "support/LogCapture.h"

// The text says validScore false but the song reports true, so the value in the file has no say.
// The tempo keeps its fraction, and the extra root key "other" does no harm. A note row is time,
// data, sustain: [200, 6, 300] gives data 6 and sustain 300.
TEST(Song, ParsesAChartAndForcesValidScore) {
    auto r = Song::parseJSONshit(R"({"song": {"song": "Cobblewick", "bpm": 140.7, "speed": 2.5,
        "needsVoices": true, "player1": "bf", "player2": "ulvo", "validScore": false,
        "notes": [{"sectionNotes": [[100, 1, 0], [200, 6, 300]], "lengthInSteps": 16, "mustHitSection": false,
                   "bpm": 140, "changeBPM": false, "altAnim": true, "typeOfSection": 0}]},
        "other": 1})");
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r->song, "Cobblewick");
    EXPECT_DOUBLE_EQ(r->bpm, 140.7);
    EXPECT_TRUE(r->validScore);
    ASSERT_EQ(r->notes.size(), 1u);
    EXPECT_FALSE(r->notes[0].mustHitSection);
    EXPECT_TRUE(r->notes[0].altAnim);
    ASSERT_EQ(r->notes[0].sectionNotes.size(), 2u);
    EXPECT_DOUBLE_EQ(r->notes[0].sectionNotes[1].noteData, 6);
    EXPECT_DOUBLE_EQ(r->notes[0].sectionNotes[1].sustainLength, 300);
}

TEST(Song, MissingKeysReadEmptyAndJunkAfterTheLastBraceIsDropped) {
    auto r = Song::parseJSONshit("  {\"song\": {\"bpm\": 100, \"notes\": [{}]}}  xx\n\n;;");
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r->song, "");
    EXPECT_FALSE(r->needsVoices);
    EXPECT_DOUBLE_EQ(r->speed, 0);
    ASSERT_EQ(r->notes.size(), 1u);
    EXPECT_FALSE(r->notes[0].mustHitSection);
    EXPECT_DOUBLE_EQ(r->notes[0].lengthInSteps, 0);
    EXPECT_TRUE(r->notes[0].sectionNotes.empty());
}

TEST(Song, BrokenChartsAreErrors) {
    // Each entry fails at a different stage. "[1, 2] }" does have a closing brace, so cutting
    // after the last brace leaves it whole and it is the JSON itself that fails.
    const char* broken[] = {
        "",                                  // nothing
        "no brace at all",                   // no closing brace
        "[1, 2] }",                          // not valid JSON
        "[{\"song\": {}}]",                  // root is not an object
        "{\"notsong\": {}}",                 // no song record
        "{\"song\": 5}",                     // song is not a record
        "{\"song\": {\"bpm\": 0}}",          // tempo 0
        "{\"song\": {\"notes\": []}}",       // tempo missing
        "{\"song\": {\"bpm\": 0.5}}",        // tempo below one whole beat per minute
        "{\"song\": {\"bpm\": -120}}",
    };
    for (const char* text : broken) {
        auto r = Song::parseJSONshit(text);
        EXPECT_FALSE(r) << text;
        EXPECT_FALSE(r.error().empty());
    }
}

// Of the five rows two survive: [2, 3] with no sustain and [6, 1, "long"] with an unusable one,
// both reading sustain 0. A row without a numeric time and data is dropped. The bad sections 7 and
// null still take a slot, which keeps the section count at 3.
TEST(Song, MalformedNotesAreSkippedNotFatal) {
    auto r = Song::parseJSONshit(R"({"song": {"bpm": 100, "notes": [
        {"sectionNotes": [[1], "x", [2, 3], [4, "a", 5], [6, 1, "long"]]}, 7, null]}})");
    ASSERT_TRUE(r) << r.error();
    ASSERT_EQ(r->notes.size(), 3u);
    ASSERT_EQ(r->notes[0].sectionNotes.size(), 2u);
    EXPECT_DOUBLE_EQ(r->notes[0].sectionNotes[0].strumTime, 2);
    EXPECT_DOUBLE_EQ(r->notes[0].sectionNotes[0].sustainLength, 0);
    EXPECT_DOUBLE_EQ(r->notes[0].sectionNotes[1].sustainLength, 0);
}

TEST(Song, RoundTripsThroughItsJson) {
    auto r = Song::parseJSONshit(R"({"song": {"song": "T", "bpm": 150, "speed": 1.5, "needsVoices": true,
        "player1": "bf", "player2": "dad", "notes": [{"sectionNotes": [[0, 4, 250.5]], "lengthInSteps": 16,
        "mustHitSection": true, "bpm": 150, "changeBPM": true, "altAnim": false, "typeOfSection": 0}]}})");
    ASSERT_TRUE(r);
    std::string text = r->toJson().dump();
    // The comma in the search text matters: a whole number must be written as 16, and 16.0 would
    // not match.
    EXPECT_NE(text.find("\"lengthInSteps\":16,"), std::string::npos) << text;
    auto again = Song::parseJSONshit(text);
    ASSERT_TRUE(again);
    // Comparing the two dumps covers every field that toJson writes without naming them here.
    EXPECT_EQ(again->toJson().dump(), text);
}

TEST(Song, OddValuesAreCountedPerChart) {
    struct Case {
        const char* label;
        const char* sections;
        const char* oddities;
    };
    // The sections are pasted into a chart with a valid tempo of 100, so parsing succeeds and the
    // oddities alone differ. Data 7.5 passes as inside 0-7 while 8 does not, a tempo of 0 is
    // ignored when changeBPM is false, and a length of 0 is not negative. A tempo change to 0.5
    // counts as 0 or below.
    const Case cases[] = {
        {"sound", R"({"sectionNotes": [[0, 0, 0], [10, 7.5, 0]], "lengthInSteps": 16, "changeBPM": true, "bpm": 90},
                     {"changeBPM": false, "bpm": 0})",
         ""},
        {"note data", R"({"sectionNotes": [[0, -1, 0], [1, 99, 0], [2, 1e300, 0], [3, 8, 0], [4, 3, 0]]})",
         "4 notes with data outside 0-7"},
        {"tempo", R"({"changeBPM": true, "bpm": 0}, {"changeBPM": true, "bpm": -1}, {"changeBPM": true, "bpm": 0.5})",
         "3 sections changing the tempo to 0 or below (ignored)"},
        {"length", R"({"lengthInSteps": -16}, {"lengthInSteps": 0})", "1 section with a negative \"lengthInSteps\""},
        {"all", R"({"sectionNotes": [[0, -1, 0]], "lengthInSteps": -1, "changeBPM": true, "bpm": -5})",
         "1 note with data outside 0-7, 1 section changing the tempo to 0 or below (ignored), "
         "1 section with a negative \"lengthInSteps\""},
    };
    for (const Case& c : cases) {
        auto r = Song::parseJSONshit(std::string(R"({"song": {"bpm": 100, "notes": [)") + c.sections + "]}}");
        ASSERT_TRUE(r) << c.label << ": " << r.error();
        EXPECT_EQ(r->oddities(), c.oddities) << c.label;
    }
}

TEST(Song, AChartFileWithOddValuesIsNamedInOneLine) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "odd-chart-test.json";
    std::string notes;
    // The comma goes before every row but the first, giving [0, 99, 0],[10, 99, 0] and so on up to
    // time 2990.
    for (int i = 0; i < 300; ++i) notes += std::string(i ? "," : "") + "[" + std::to_string(i * 10) + ", 99, 0]";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // loadChart opens the file.
    std::ofstream(file) << R"({"song": {"song": "Odd", "bpm": 100, "notes": [{"sectionNotes": [)" << notes << "]}]}}";
    PlayRunner::Options options;
    options.chartFile = file.string();
    support::LogCapture log;
    auto chart = PlayRunner::loadChart(options);
    // Removed ahead of the assertions, because a failing ASSERT leaves the test at once and would
    // leave the file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(chart) << chart.error();
    EXPECT_EQ(chart->notes[0].sectionNotes.size(), 300u) << "the notes are kept";
    // 300 odd notes must give one line with a total, not one line each.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(file.string() + ": 300 notes with data outside 0-7"), std::string::npos) << log.lines[0];
}
