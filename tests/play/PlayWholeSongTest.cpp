/*
 * Plays charts from the first frame to the last and checks the totals of each run, then checks the
 * text input that such runs are fed from. Pack charts and small charts made in code go into a
 * PlayRunner together with timed presses, and the result is compared with counts, scores and
 * health worked out here from the chart. The later tests parse press lines and setting values on
 * their own, and finally drive the marrowtune-playtest program as a separate process, reading its
 * exit code, output and error text. Runs share process-wide state such as PlayState::songOffset,
 * and one test plays songs in a fixed order to show that it does not leak.
 */
#include "PlaySupport.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "EtternaFunctions.h"
#include "Highscore.h"
#include "Ratings.h"

using namespace playtest;
using Key = PlayRunner::KeyEvent;

namespace {

// What a flawless run must hit: the notes themselves, and the pieces their sustains are cut into.
// They are kept apart because both count for accuracy but only heads count for sicks and score.
struct Expected {
    int heads = 0;
    int pieces = 0;
};

// Counts the player's notes from the chart alone, so the totals do not depend on the play code
// being tested. A sustain gives one piece per full step: at 100 bpm a step is 60000 / 100 / 4 =
// 150 ms, so 500 ms gives floor(3.33) = 3 pieces. The bpm is cut to a whole number first, which
// makes steps slightly longer for a fractional bpm.
Expected countPlayerNotes(const Song& song) {
    Expected e;
    const double step = 60000.0 / std::trunc(song.bpm) / 4;
    for (const Section& s : song.notes) {
        for (const SectionNote& n : s.sectionNotes) {
            // Note data above 3 means the side that does not own the section. Data 5 in a mustHit
            // section is the opponent's and is skipped; data 5 in an opponent's section is the
            // player's and counts.
            if (s.mustHitSection == (n.noteData > 3)) continue;
            ++e.heads;
            e.pieces += static_cast<int>(std::max(0.0, std::floor(n.sustainLength / step)));
        }
    }
    return e;
}

// Loads a chart of the asset pack by song and difficulty. A failed load is reported with the
// loader's own error text. Each call returns a Song of its own.
std::shared_ptr<Song> packChart(const std::string& song, int difficulty) {
    auto loaded = Song::loadFromJson(Highscore::formatSong(song, difficulty), song);
    EXPECT_TRUE(loaded) << loaded.error();
    return std::make_shared<Song>(loaded.value());
}

// Four player notes 600 ms apart, nothing for the opponent.
std::shared_ptr<Song> fourNotes() {
    return ChartBuilder("Timing").section(true, {{1000, 0}, {1600, 1}, {2200, 2}, {2800, 3}}).build();
}

// The exit code stays -1 when the process could not be started or did not exit normally, so it
// cannot be mistaken for a code the tool returned.
struct Command {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the tool through the shell, so an argument with spaces needs its own quotes. Standard
// output comes through the pipe while standard error goes to a file in the scratch folder, which
// lets a test check each alone. The pipe is read to its end before pclose waits for the process
// and yields its status.
Command runTool(const std::string& args) {
    const std::string errFile = (fs::current_path() / "tool.err").string();
    const std::string command = std::string(ASSET_ROOT) + "/marrowtune-playtest " + args + " 2>" + errFile;
    Command result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    result.err = text.str();
    return result;
}

bool toolBuilt() { return fs::exists(std::string(ASSET_ROOT) + "/marrowtune-playtest"); }

} // namespace

TEST(WholeSong, EveryHeadNotePressedOnTimeIsAllSicks) {
    for (const char* song : {"Cobblewick", "Hollowmere", "Quillbrand", "Emberlock", "Brackenfell", "Tutorial"}) {
        for (int difficulty : {0, 1}) {
            SCOPED_TRACE(std::string(song) + " difficulty " + std::to_string(difficulty));
            auto chart = packChart(song, difficulty);
            const Expected expected = countPlayerNotes(*chart);
            // Nine misses in a row are enough to lose, so with at least nine heads a "complete"
            // result also shows that presses reached the notes.
            ASSERT_GE(expected.heads, 9);

            // The accuracy again, from each hit's own timing.
            double weights = 0;
            int entries = 0;
            PlayRunner runner;
            runner.onNoteHit = [&](const Note& note, double position) {
                // A head weighs by how far from its time it was hit, a sustain piece always 1. The
                // mean of these weights times 100 must match the run's accuracy.
                weights += note.isSustainNote ? 1 : EtternaFunctions::wife3(std::abs(position - note.strumTime), 1);
                ++entries;
            };
            auto options = optionsFor(chart, difficulty);
            options.presses = perfectPresses(*chart);
            auto result = runner.run(options);
            ASSERT_TRUE(result);
            EXPECT_EQ(result->result, "complete");
            EXPECT_EQ(result->misses, 0);
            EXPECT_EQ(result->goods, 0);
            EXPECT_EQ(result->bads, 0);
            EXPECT_EQ(result->shits, 0);
            EXPECT_EQ(result->sicks, expected.heads);
            EXPECT_EQ(result->songScore, 350 * expected.heads);
            EXPECT_EQ(entries, expected.heads + expected.pieces);
            EXPECT_DOUBLE_EQ(result->accuracy, weights / entries * 100);
            EXPECT_GE(result->accuracy, 99.95);
            EXPECT_TRUE(Ratings::GenerateLetterRank(result->accuracy).starts_with("(SS) "))
                << Ratings::GenerateLetterRank(result->accuracy);
        }
    }
}

TEST(WholeSong, FixedWeightsGiveExactlyAHundred) {
    auto chart = packChart("Quillbrand", 0);
    PlayRunner runner;
    auto options = optionsFor(chart, 0);
    options.presses = perfectPresses(*chart);
    // With this setting the hits' small timing errors no longer lower the accuracy, so it is
    // compared with 100 without tolerance, unlike the 99.95 bound for the default.
    options.settings = {{"accuracyMod", 0}};
    auto result = runner.run(options);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->result, "complete");
    EXPECT_EQ(result->accuracy, 100);
}

// Each miss costs 0.115 of a starting health of 1. Nine leave 1 - 1.035 = -0.035 and end the game;
// eight leave 0.08 and the song completes.
TEST(WholeSong, NinePlayerNotesUnplayedEndInGameOver) {
    ChartBuilder nine("Nine");
    std::vector<ChartNote> notes;
    for (int i = 0; i < 9; ++i) notes.push_back({1000.0 + 300 * i, static_cast<double>(i % 4)});
    nine.section(true, notes);
    PlayRunner runner;
    auto result = runner.run(optionsFor(nine.build()));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->result, "gameover");
    EXPECT_EQ(result->misses, 9);
    EXPECT_NEAR(result->health, 1 - 9 * 0.115, 1e-9);

    // Eight are survived.
    notes.pop_back();
    PlayRunner survivor;
    auto eight = survivor.run(optionsFor(ChartBuilder("Eight").section(true, notes).build()));
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->result, "complete");

    // A pack song left alone is lost too.
    PlayRunner idle;
    PlayRunner::Options options;
    options.song = "Cobblewick";
    options.difficulty = 1;
    // No chart is handed over here, so optionsFor cannot be used and the zero offset marker is
    // written by hand.
    dataFolder("cobblewick", {"0.offset"});
    auto lost = idle.run(options);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->result, "gameover");
}

TEST(WholeSong, PressesOffByFixedAmounts) {
    struct Case {
        double shift;
        int sicks, goods, bads, shits, misses;
        int score;
        double health;
    };
    // Four notes each, so a row divides by four: a sick gives 350 points and 0.1 health, a good
    // 200 and 0.04, a bad 0 and -0.06, a "shit" -300 and -0.2, a plain miss -10 and -0.115. For
    // example, four goods end at 800 points and 1 + 4 * 0.04 = 1.16.
    const Case cases[] = {
        {0, 4, 0, 0, 0, 0, 1400, 1.4},
        {20, 4, 0, 0, 0, 0, 1400, 1.4},
        {60, 0, 4, 0, 0, 0, 800, 1.16},
        {-60, 0, 4, 0, 0, 0, 800, 1.16},
        {100, 0, 0, 4, 0, 0, 0, 0.76},
        // "shit" also counts as a miss and breaks the combo.
        {140, 0, 0, 0, 4, 4, -1200, 0.2},
        // Past the late limit the note is gone before the key comes.
        {200, 0, 0, 0, 0, 4, -40, 1 - 4 * 0.115},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("presses " + std::to_string(c.shift) + " ms off");
        auto chart = fourNotes();
        PlayRunner runner;
        auto options = optionsFor(chart);
        options.presses = perfectPresses(*chart, c.shift);
        auto result = runner.run(options);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->result, "complete");
        EXPECT_EQ(result->sicks, c.sicks);
        EXPECT_EQ(result->goods, c.goods);
        EXPECT_EQ(result->bads, c.bads);
        EXPECT_EQ(result->shits, c.shits);
        EXPECT_EQ(result->misses, c.misses);
        EXPECT_EQ(result->songScore, c.score);
        EXPECT_NEAR(result->health, c.health, 1e-9);
        // Goods and bads keep the combo, giving 4. A "shit" breaks it but then counts itself, so
        // that row ends at 1 although it has misses too; notes never hit leave 0.
        EXPECT_EQ(result->combo, c.shits || c.misses ? (c.shits ? 1 : 0) : 4);
    }
}

// A run starts from the values the game starts with, whatever ran before it in the process:
// an earlier song's offset marker does not shift the notes of a song that has none.
TEST(WholeSong, AnEarlierSongsOffsetMarkerDoesNotCarryOver) {
    // Options are filled in by hand because optionsFor would write a zero offset marker for the
    // song, and the test needs a song without one.
    auto play = [](const std::shared_ptr<Song>& chart) {
        PlayRunner runner;
        PlayRunner::Options options;
        options.song = chart->song;
        options.chart = chart;
        options.presses = perfectPresses(*chart);
        return runner.run(options);
    };
    // No data folder, so no marker of its own.
    std::error_code ec;
    fs::remove_all("assets/data/unmarked", ec);
    auto unmarked = ChartBuilder("Unmarked").section(true, {{1000, 0}, {1600, 1}, {2200, 2}, {2800, 3}}).build();
    auto alone = play(unmarked);
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->sicks, 4);

    dataFolder("marked", {"50.offset"});
    ASSERT_TRUE(play(ChartBuilder("Marked").section(true, {{1000, 0}}).build()));
    // The marker's value is its file name. Checking that it took effect matters: otherwise the
    // comparison below would pass without anything to carry over.
    EXPECT_DOUBLE_EQ(PlayState::songOffset, 50);

    auto after = play(unmarked);
    ASSERT_TRUE(after);
    // Comparing the whole JSON covers every reported field, not just the judgements.
    EXPECT_EQ(after->toJson(), alone->toJson());
}

TEST(PlayRunnerInput, PressFiles) {
    // One input covers a comment, an empty line, a carriage return, leading spaces, a fractional
    // time and lines out of time order.
    auto ok = PlayRunner::parsePresses("# time lane state\n\n1000 0 down\r\n  1200.5 3 up\n900 2 down\n");
    ASSERT_TRUE(ok) << ok.error();
    ASSERT_EQ(ok->size(), 3u);
    // In time order.
    EXPECT_DOUBLE_EQ(ok.value()[0].time, 900);
    EXPECT_EQ(ok.value()[0].lane, 2);
    EXPECT_DOUBLE_EQ(ok.value()[2].time, 1200.5);
    EXPECT_FALSE(ok.value()[2].down);

    // Refused are lanes outside 0 to 3 or not whole, times that are not finite numbers, unknown
    // states, and missing or extra fields.
    for (const char* bad : {"1000 4 down", "1000 -1 down", "1000 1.5 down", "soon 0 down", "1000 0 pressed",
                            "1000 0", "1000 0 down extra", "nan 0 down"}) {
        auto failed = PlayRunner::parsePresses(bad);
        EXPECT_FALSE(failed) << bad;
        if (!failed) continue;
        EXPECT_TRUE(failed.error().starts_with("line 1: ")) << failed.error();
    }
}

TEST(PlayRunnerInput, SettingsAreTypedByTheirKey) {
    struct Case {
        std::string key, value;
        nlohmann::json want;
    };
    const Case good[] = {
        {"ghost", "false", false},   {"downscroll", "true", true},    {"frames", "12", 12},
        {"accuracyMod", "0", 0},     {"scrollSpeed", "1.5", 1.5},     {"offset", "-20", -20},
        {"changedHitX", "569", 569},
    };
    for (const Case& c : good) {
        auto v = PlayRunner::settingValue(c.key, c.value);
        ASSERT_TRUE(v) << c.key << ": " << v.error();
        EXPECT_EQ(v.value(), c.want) << c.key;
        // The JSON library treats 12 and 12.0 as equal, so the comparison above would not notice
        // an integer setting stored as a floating-point one.
        EXPECT_EQ(v->is_number_integer(), c.want.is_number_integer()) << c.key;
    }
    // The first entry is spelled out as a pair so the compiler can deduce the type of the list;
    // the others follow it.
    for (auto [key, value] : {std::pair{"ghost", "1"}, {"downscroll", "yes"}, {"frames", "ten"}, {"frames", ""},
                              {"fpsCap", "inf"}, {"songScores", "1"}, {"nonsense", "true"}}) {
        EXPECT_FALSE(PlayRunner::settingValue(key, value)) << key << "=" << value;
    }
}

TEST(PlayRunnerTool, PrintsOneResultOrFailsWithCodeTwo) {
    if (!toolBuilt()) GTEST_SKIP() << "marrowtune-playtest is not built";
    const fs::path replays = fs::path(ASSET_ROOT) / "assets/replays";
    // Taken before the tool runs, so the clean-up at the end removes only replays that appeared
    // during this test.
    const auto replaysBefore = listFolder(replays);

    // A short chart with its presses, as files.
    auto chart = fourNotes();
    // The chart is named "Timing" when built; renamed, it agrees with the --song argument.
    chart->song = "Tutorial";
    const fs::path chartFile = fs::current_path() / "tool-chart.json";
    std::ofstream(chartFile) << chart->toJson().dump();
    const fs::path pressFile = fs::current_path() / "tool.presses";
    {
        // The inner block closes the stream, so the presses are on disk before the tool opens the
        // file.
        std::ofstream presses(pressFile);
        presses << "# the four notes\n";
        for (const Key& k : perfectPresses(*chart)) presses << k.time << ' ' << k.lane << ' ' << (k.down ? "down" : "up") << '\n';
    }
    Command played = runTool("--song Tutorial --difficulty 2 --chart " + chartFile.string() + " --presses " +
                             pressFile.string() + " --set ghost=false --set frames=10");
    EXPECT_EQ(played.exitCode, 0) << played.err;
    // Parsing without exceptions turns malformed output into a value that is not an object, which
    // the next check reports along with the text. The ordered type keeps keys as printed, so the
    // comparison below covers their order as well.
    auto json = nlohmann::ordered_json::parse(played.out, nullptr, false);
    ASSERT_TRUE(json.is_object()) << played.out;
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"result", "songScore", "misses", "sicks", "goods", "bads", "shits",
                                              "accuracy", "health", "combo", "frames"}));
    EXPECT_EQ(json["result"], "complete");
    EXPECT_EQ(json["sicks"], 4);
    EXPECT_EQ(json["songScore"], 1400);
    // Only the result goes to standard output.
    EXPECT_EQ(std::count(played.out.begin(), played.out.end(), '\n'), 1);

    // In turn: a difficulty that is no number, no song, an unknown setting, a press file that does
    // not exist, an unknown flag, an unknown song, and a chart file holding press lines instead of
    // JSON.
    for (const std::string& args : {std::string("--song Tutorial --difficulty hard"), std::string("--difficulty 0"),
                                    std::string("--song Tutorial --difficulty 0 --set nonsense=1"),
                                    std::string("--song Tutorial --difficulty 0 --presses /no/such/file"),
                                    std::string("--song Tutorial --difficulty 0 --loud"),
                                    std::string("--song \"No Such Song\" --difficulty 0"),
                                    "--song Tutorial --difficulty 0 --chart " + pressFile.string()}) {
        SCOPED_TRACE(args);
        Command failed = runTool(args);
        EXPECT_EQ(failed.exitCode, 2);
        EXPECT_TRUE(failed.out.empty()) << failed.out;
        EXPECT_NE(failed.err.find("marrowtune-playtest: "), std::string::npos) << failed.err;
    }

    // The tool played in the build folder; take away the replay it wrote there.
    for (const std::string& name : listFolder(replays))
        if (std::find(replaysBefore.begin(), replaysBefore.end(), name) == replaysBefore.end())
            fs::remove(replays / name);
}
