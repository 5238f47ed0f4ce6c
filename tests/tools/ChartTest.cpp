/*
 * Checks the song charts and audio of the generated tree against each other. Each test walks the
 * song table, builds lower-case paths from the display names and parses the JSON read through
 * GeneratedTree. Note times are judged by a tempo map built section by section from the same
 * chart, and song lengths come from opening the Ogg files. A chart's variant is named by its
 * suffix: "-hard", "-alt" or none.
 */
#include "GeneratedTree.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vorbis/vorbisfile.h>

#include <cmath>

namespace {

struct Song {
    std::string name; // display case
    // Zero reduces the length test to one existing section and an instrumental longer than 0 ms.
    int lastScriptedStep;
};

const std::vector<Song> SONGS{{"Tutorial", 0},    {"Cobblewick", 0},  {"Hollowmere", 0},
                              {"Quillbrand", 3050}, {"Emberlock", 1600}, {"Brackenfell", 834}};

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Length of the whole Ogg file in seconds, or -1 when it cannot be opened, which callers scale to
// -1000 ms and so fail their comparisons.
double oggSeconds(const std::string& relative) {
    OggVorbis_File vf;
    const std::string path = (GeneratedTree::root() / relative).string();
    if (ov_fopen(path.c_str(), &vf) != 0) return -1;
    const double t = ov_time_total(&vf, -1);
    ov_clear(&vf);
    return t;
}

// Step -> ms by the same rule as the game's tempo map.
struct Timing {
    std::vector<double> startMs;
    std::vector<int> bpm;
    // A step is a quarter of a beat: at 120 bpm it lasts 125 ms, so step 4 of a section starting
    // at 2000 ms falls at 2500 ms. The section must be a valid index into bpm.
    double msAt(int section, double stepInSection) const {
        return startMs[section] + stepInSection * (60.0 / bpm[section]) * 1000.0 * 0.25;
    }
};

Timing timing(const nlohmann::json& song) {
    Timing t;
    int running = song["bpm"].get<int>();
    double ms = 0;
    for (const auto& sec : song["notes"]) {
        // A section's own bpm counts only when changeBPM is set; otherwise the running tempo
        // carries over.
        if (sec["changeBPM"].get<bool>() && sec["bpm"].get<double>() != running) running = static_cast<int>(sec["bpm"].get<double>());
        t.startMs.push_back(ms);
        t.bpm.push_back(running);
        ms += sec["lengthInSteps"].get<int>() * ((60.0 / running) * 1000.0 * 0.25);
    }
    // One entry past the last section, so startMs[i + 1] is valid as the end of each section i.
    t.startMs.push_back(ms);
    return t;
}

size_t noteCount(const nlohmann::json& song) {
    size_t n = 0;
    for (const auto& sec : song["notes"]) n += sec["sectionNotes"].size();
    return n;
}

} // namespace

TEST(Charts, EveryChartParsesWithEveryKey) {
    for (const Song& s : SONGS) {
        for (const char* suffix : {"-hard", "-alt", ""}) {
            const std::string file = "assets/data/" + lower(s.name) + "/" + lower(s.name) + suffix + ".json";
            // With exceptions off, bad JSON or the empty text of a missing file gives a discarded
            // value, which is then reported with the file name.
            const nlohmann::json root = nlohmann::json::parse(GeneratedTree::readText(file), nullptr, false);
            ASSERT_FALSE(root.is_discarded()) << file;
            const auto& song = root["song"];
            for (const char* key : {"song", "notes", "bpm", "needsVoices", "speed", "player1", "player2", "validScore"})
                EXPECT_TRUE(song.contains(key)) << file << " lacks " << key;
            EXPECT_EQ(song["song"], s.name) << file;
            for (const auto& sec : song["notes"]) {
                // ASSERT stops the test here because reading a missing key from a const JSON
                // object with operator[] is undefined.
                for (const char* key : {"sectionNotes", "lengthInSteps", "typeOfSection", "mustHitSection", "bpm",
                                        "changeBPM", "altAnim"})
                    ASSERT_TRUE(sec.contains(key)) << file << " section lacks " << key;
                EXPECT_EQ(sec["lengthInSteps"], 16);
                // timing() keeps tempos as int, so a fraction such as 142.5 would be cut to 142
                // and shift the computed times.
                EXPECT_EQ(std::floor(sec["bpm"].get<double>()), sec["bpm"].get<double>()) << "whole tempo";
            }
        }
    }
}

TEST(Charts, NotesLieOnStepsWithinTheInstrumental) {
    for (const Song& s : SONGS) {
        const double inst = oggSeconds("assets/songs/" + lower(s.name) + "/Inst.ogg") * 1000.0;
        const double voices = oggSeconds("assets/songs/" + lower(s.name) + "/Voices.ogg") * 1000.0;
        ASSERT_GT(inst, 0) << s.name;
        EXPECT_NEAR(voices, inst, 50.0) << s.name;
        for (const char* suffix : {"-hard", "-alt", ""}) {
            const std::string file = "assets/data/" + lower(s.name) + "/" + lower(s.name) + suffix + ".json";
            // The parsed root is a temporary, so the song is copied out of it by value.
            const auto song = nlohmann::json::parse(GeneratedTree::readText(file))["song"];
            const Timing t = timing(song);
            for (size_t i = 0; i < song["notes"].size(); ++i) {
                for (const auto& n : song["notes"][i]["sectionNotes"]) {
                    // A note is an array: time in ms, a number from 0 to 7, and sustain length in
                    // ms.
                    const double ms = n[0].get<double>(), sustain = n[2].get<double>();
                    const int data = n[1].get<int>();
                    EXPECT_GE(data, 0);
                    EXPECT_LE(data, 7);
                    EXPECT_GE(sustain, 0);
                    // In its own section, on a whole step.
                    ASSERT_GE(ms, t.startMs[i] - 0.01) << file;
                    // A note exactly on the boundary belongs to the next section, so this bound is
                    // strict.
                    ASSERT_LT(ms, t.startMs[i + 1]) << file;
                    // Inverse of msAt: 2250 ms in a section that starts at 2000 ms with 120 bpm
                    // gives 2 steps.
                    const double steps = (ms - t.startMs[i]) / ((60.0 / t.bpm[i]) * 1000.0 * 0.25);
                    EXPECT_NEAR(steps, std::round(steps), 0.001) << file << " note at " << ms;
                    EXPECT_LT(ms + sustain, inst) << file;
                }
            }
        }
    }
}

TEST(Charts, SongsOutlastTheirScriptedSteps) {
    for (const Song& s : SONGS) {
        const auto song =
            nlohmann::json::parse(GeneratedTree::readText("assets/data/" + lower(s.name) + "/" + lower(s.name) + ".json"))["song"];
        const Timing t = timing(song);
        // Step 3050 lands in section 190 with 10 steps left over; this relies on the 16-step
        // sections checked above.
        const int lastSection = s.lastScriptedStep / 16;
        // Guards the unchecked vector indexing in msAt.
        ASSERT_LT(lastSection, static_cast<int>(song["notes"].size())) << s.name;
        const double stepMs = t.msAt(lastSection, s.lastScriptedStep % 16);
        EXPECT_GT(oggSeconds("assets/songs/" + lower(s.name) + "/Inst.ogg") * 1000.0, stepMs) << s.name;
    }
}

TEST(Charts, HardIsDenserAndAltIsItsSubset) {
    for (const Song& s : SONGS) {
        const std::string base = "assets/data/" + lower(s.name) + "/" + lower(s.name);
        const auto hard = nlohmann::json::parse(GeneratedTree::readText(base + "-hard.json"))["song"];
        const auto alt = nlohmann::json::parse(GeneratedTree::readText(base + "-alt.json"))["song"];
        EXPECT_GT(noteCount(hard), noteCount(alt)) << s.name;
        // Times are keyed as whole thousandths of a millisecond, so matching uses integers and not
        // exact doubles; 1234.5678 becomes 1234568. Sustain length is not part of the key.
        std::set<std::pair<long long, int>> hardNotes;
        for (const auto& sec : hard["notes"])
            for (const auto& n : sec["sectionNotes"]) hardNotes.insert({std::llround(n[0].get<double>() * 1000), n[1].get<int>()});
        for (const auto& sec : alt["notes"])
            for (const auto& n : sec["sectionNotes"])
                EXPECT_TRUE(hardNotes.count({std::llround(n[0].get<double>() * 1000), n[1].get<int>()})) << s.name;
        bool sustained = false, playerTurn = false, opponentTurn = false;
        for (const auto& sec : hard["notes"]) {
            (sec["mustHitSection"].get<bool>() ? playerTurn : opponentTurn) = true;
            for (const auto& n : sec["sectionNotes"]) sustained = sustained || n[2].get<double>() > 0;
        }
        EXPECT_TRUE(sustained && playerTurn && opponentTurn) << s.name;
    }
}

TEST(Charts, OneSongChangesTempo) {
    bool change = false;
    for (const Song& s : SONGS) {
        const auto song =
            nlohmann::json::parse(GeneratedTree::readText("assets/data/" + lower(s.name) + "/" + lower(s.name) + "-hard.json"))["song"];
        for (const auto& sec : song["notes"]) change = change || sec["changeBPM"].get<bool>();
    }
    EXPECT_TRUE(change);
}
