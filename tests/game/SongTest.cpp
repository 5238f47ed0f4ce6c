#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Song.h"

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
    EXPECT_NE(text.find("\"lengthInSteps\":16,"), std::string::npos) << text;
    auto again = Song::parseJSONshit(text);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->toJson().dump(), text);
}
