// The chart record keeps what its file held and writes it back in the file's own order.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Song.h"

namespace {

// A file that cannot be opened gives an empty string here, not an error.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(TEST_FIXTURES) + "/charts/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using ojson = nlohmann::ordered_json;

TEST(SongRecord, AFileWritesBackAsItWasApartFromValidScore) {
    const std::string text = fixture("odd-keys.json");
    auto song = Song::parseJSONshit(text);
    ASSERT_TRUE(song) << song.error();

    ojson expected = ojson::parse(text);
    // ordered_json puts a new key last and leaves an existing one in its place, so the comparison
    // below also fixes where validScore is written.
    expected["song"]["validScore"] = true;
    const std::string written = song->toText();
    // Same keys in the same order, same values (ordered JSON compares order too).
    EXPECT_EQ(ojson::parse(written), expected) << written;
    // The output is compact. This search covers the whole text, so the fixture must not hold ": "
    // inside a string value.
    EXPECT_EQ(written.find('\n'), std::string::npos);
    EXPECT_EQ(written.find(": "), std::string::npos);

    // What the game plays from it is what it played before.
    const auto& first = song->notes[0].sectionNotes;
    ASSERT_EQ(first.size(), 5u) << "the string time and the one-element entry are not played";
    EXPECT_DOUBLE_EQ(first[2].strumTime, 1200.5);
    EXPECT_DOUBLE_EQ(first[2].sustainLength, 0);
    EXPECT_DOUBLE_EQ(first[4].sustainLength, 0) << "a sustain that is no number reads as 0";
    EXPECT_TRUE(song->notes[2].sectionNotes.empty());
}

TEST(SongRecord, WrittenNumbersReadBackEqual) {
    // 102 bpm times are long fractions; whole numbers carry no fraction.
    Song song("Numbers", {Section(16)}, 102);
    const double step = 60000.0 / 102 / 4;
    // Steps of about 147.06 ms and sustains such as 3 * 0.1 have no short exact form, so equality
    // below needs every significant digit written.
    for (int i = 0; i < 50; ++i) song.notes[0].sectionNotes.push_back({i * step, double(i % 8), i * 0.1});
    // 1e300 is a whole number far beyond the integer types. EXPECT_EQ treats -0.0 and 0 as equal,
    // so a lost sign would not show.
    song.notes[0].sectionNotes.push_back({-0.0, 7, 1e300});
    const std::string text = song.toText();
    // This is the note for i = 0: whole doubles are written as 0, not 0.0.
    EXPECT_NE(text.find("[0,0,0]"), std::string::npos) << text;
    auto back = Song::parseJSONshit(text);
    ASSERT_TRUE(back);
    const auto& notes = back->notes[0].sectionNotes;
    ASSERT_EQ(notes.size(), 51u);
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].strumTime, song.notes[0].sectionNotes[i].strumTime) << i;
        EXPECT_EQ(notes[i].sustainLength, song.notes[0].sectionNotes[i].sustainLength) << i;
    }
}

TEST(SongRecord, RecordsMadeInCodeUseTheEditorsOrder) {
    Song song("Test", {}, 150);
    song.validScore = false;
    song.notes.push_back(Section(16));
    song.notes[0].bpm = 150;
    song.notes[0].sectionNotes.push_back({300, 2, 0});
    // With no file to take an order from, the keys come in a fixed order, and fields left at their
    // defaults are written too.
    EXPECT_EQ(song.toText(),
              "{\"song\":{\"song\":\"Test\",\"notes\":[{\"lengthInSteps\":16,\"altAnim\":false,\"typeOfSection\":0,"
              "\"sectionNotes\":[[300,2,0]],\"bpm\":150,\"changeBPM\":false,\"mustHitSection\":true}],"
              "\"bpm\":150,\"needsVoices\":true,\"player1\":\"bf\",\"player2\":\"dad\",\"speed\":1,"
              "\"validScore\":false}}");
}

TEST(SongRecord, AbsentKeysStayOutUntilSetAndOddValuesStayUntilEdited) {
    auto song = Song::parseJSONshit(
        R"({"song": {"bpm": 120, "speed": "fast", "notes": [{"mustHitSection": 1, "sectionNotes": [[0, 1, 0]]}]}})");
    ASSERT_TRUE(song) << song.error();
    // Text is no number, so the game reads 0, but the untouched field is still written as "fast".
    // In the same way mustHitSection reads as true and is written as 1.
    EXPECT_DOUBLE_EQ(song->speed, 0);
    EXPECT_TRUE(song->notes[0].mustHitSection);
    EXPECT_EQ(song->toText(), R"({"song":{"bpm":120,"speed":"fast","notes":[{"mustHitSection":1,)"
                              R"("sectionNotes":[[0,1,0]]}],"validScore":true}})");

    song->speed = 2;
    song->notes[0].mustHitSection = false;
    song->notes[0].altAnim = true;
    // altAnim was not in the file, so giving it a value is not enough; markSet makes it appear.
    // speed and mustHitSection were there, so their changed values are written without it.
    song->notes[0].markSet(Section::ALT_ANIM);
    song->song = "Named";
    song->markSet(Song::SONG);
    // Changed keys keep their places, while newly set ones go to the end of their object, so
    // "song" comes after validScore.
    EXPECT_EQ(song->toText(), R"({"song":{"bpm":120,"speed":2,"notes":[{"mustHitSection":false,)"
                              R"("sectionNotes":[[0,1,0]],"altAnim":true}],"validScore":true,"song":"Named"}})");
}

TEST(SongRecord, DeeplyNestedUnknownValuesAreRefused) {
    std::string deep = "{\"song\": {\"bpm\": 100, \"x\": ";
    // The brackets are balanced, so the text is valid JSON and only its depth can cause the
    // refusal.
    for (int i = 0; i < 200; ++i) deep += "[";
    for (int i = 0; i < 200; ++i) deep += "]";
    deep += "}}";
    auto song = Song::parseJSONshit(deep);
    EXPECT_FALSE(song);
    EXPECT_NE(song.error().find("deeper"), std::string::npos) << song.error();
}

} // namespace
