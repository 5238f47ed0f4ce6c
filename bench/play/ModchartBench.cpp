// The song script's costs on the player's path: one frame's exchange with a script that moves
// the strums, the whole set-up of a 200-line script, and a hook walking 400 live notes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include "Conductor.h"
#include "CoolUtil.h"
#include "ModchartHost.h"
#include "PlayRunner.h"
#include "PlayState.h"
#include "Song.h"
#include "support/AllocationCounter.h"

#include "BenchScratch.h"

namespace {

// n notes from `from` ms, `spacing` apart, over both sides and the four lanes.
std::shared_ptr<Song> spreadChart(const std::string& name, int n, double from, double spacing) {
    std::vector<Section> sections(1, Section(16));
    sections[0].mustHitSection = false;
    std::mt19937 random(3);
    for (int i = 0; i < n; ++i)
        sections[0].sectionNotes.push_back({from + i * spacing, static_cast<double>(random() % 8), 0});
    auto chart = std::make_shared<Song>(name, std::move(sections), 150);
    chart->needsVoices = false;
    chart->speed = 2;
    return chart;
}

PlayRunner::Options scripted(const std::shared_ptr<Song>& chart, const std::string& script) {
    std::ofstream(benchscratch::songFolder(CoolUtil::toLower(chart->song)) / "modchart.lua") << script;
    PlayRunner::Options o;
    o.song = chart->song;
    o.chart = chart;
    return o;
}

// The usual modchart move: the eight strums on a sine around their defaults, 16 calls a frame.
const char* SINE = R"(
local dx, dy = {}, {}
function start()
  for i = 0, 7 do dx[i] = _G['defaultStrum' .. i .. 'X'] dy[i] = _G['defaultStrum' .. i .. 'Y'] end
end
function update(elapsed)
  local t = songPos / 1000
  for i = 0, 7 do
    setActorX(dx[i] + 32 * math.sin(t * 3 + i), i)
    setActorY(dy[i] + 16 * math.cos(t * 3 + i), i)
  end
end
)";

// A hook that reads and moves every rendered note.
const char* WALK = R"(
function walk()
  for i = 0, getRenderedNotes() - 1 do
    local x, y = getRenderedNoteX(i), getRenderedNoteY(i)
    setRenderedNotePos(x + getRenderedNoteType(i) * 0, y, i)
  end
end
)";

// 200 lines of the kind scripts have: tables, helpers and the hooks.
std::string twoHundredLines() {
    std::ostringstream s;
    s << "local moves = {}\n";
    for (int i = 0; i < 63; ++i) s << "moves[" << i << "] = {step = " << i * 4 << ", x = " << i * 3 << ", y = " << i << "}\n";
    for (int i = 0; i < 30; ++i)
        s << "local function helper" << i << "(a, b)\n  return a * " << i << " + b\nend\n";
    s << "function start(song)\n";
    for (int i = 0; i < 40; ++i) s << "  moves[" << i << "].x = helper" << i % 30 << "(moves[" << i << "].x, 1)\n";
    s << "end\n"
         "function stepHit(step)\n"
         "  local m = moves[step % 60]\n"
         "  if m then setActorX(m.x, step % 8) end\n"
         "end\n";
    return s.str();
}

} // namespace

static void BM_ModchartExchange(benchmark::State& state) {
    PlayRunner runner;
    runner.start(scripted(spreadChart("Sine", 8, 60000, 500), SINE));
    while (!runner.playState().songStarted) runner.step();
    PlayState& play = runner.playState();
    for (int i = 0; i < 2000; ++i) play.modchart->exchange(1.0 / 120);
    // Ten seconds of song positions over and over, so the song never runs out under the loop.
    const double start = Conductor::songPosition;
    long frame = 0;
    for (auto _ : state) {
        Conductor::songPosition = start + static_cast<double>(frame++ % 1200) * (1000.0 / 120);
        play.modchart->exchange(1.0 / 120);
    }
    Conductor::songPosition = start;
    // A steady frame allocates nothing on our side.
    support::AllocationCounter::start();
    for (int i = 0; i < 1000; ++i) play.modchart->exchange(1.0 / 120);
    state.counters["allocs_per_exchange"] = static_cast<double>(support::AllocationCounter::stop()) / 1000;
    // And over whole frames of the play screen with the script running (no notes near).
    support::AllocationCounter::start();
    for (int i = 0; i < 240; ++i) runner.step();
    state.counters["allocs_per_whole_frame"] = static_cast<double>(support::AllocationCounter::stop()) / 240;
    state.counters["open"] = play.modchart->isOpen() ? 1 : 0;
}
BENCHMARK(BM_ModchartExchange)->Unit(benchmark::kMicrosecond);

// State, libraries, top level, globals, 52 callbacks, strum defaults and "start".
static void BM_ModchartSetUp(benchmark::State& state) {
    PlayRunner runner;
    const std::string script = twoHundredLines();
    runner.start(scripted(spreadChart("Setup", 8, 60000, 500), script));
    PlayState& play = runner.playState();
    for (auto _ : state) play.modchart->setUp();
    state.counters["lines"] = static_cast<double>(std::count(script.begin(), script.end(), '\n'));
    state.counters["open"] = play.modchart->isOpen() ? 1 : 0;
}
BENCHMARK(BM_ModchartSetUp)->Unit(benchmark::kMillisecond);

// getRenderedNotes, then X, Y, Type and setRenderedNotePos for each of 400 live notes.
static void BM_ModchartNoteWalk(benchmark::State& state) {
    PlayRunner runner;
    runner.start(scripted(spreadChart("Walk", 400, 6000, 7.5), WALK));
    PlayState& play = runner.playState();
    while (play.notes->members.size() < 400) runner.step();
    for (int i = 0; i < 200; ++i) play.callLua("walk");
    for (auto _ : state) play.callLua("walk");
    state.counters["notes"] = static_cast<double>(play.notes->members.size());
    state.counters["open"] = play.modchart->isOpen() ? 1 : 0;
}
BENCHMARK(BM_ModchartNoteWalk)->Unit(benchmark::kMicrosecond);
