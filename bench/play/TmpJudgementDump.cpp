// TEMPORARY: frame-by-frame dump of the play screen's members, to compare implementations.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <typeinfo>

#include "Conductor.h"
#include "PlayRunner.h"
#include "PlayState.h"
#include "Song.h"
#include "app/FlxG.h"
#include "display/FlxSprite.h"
#include "text/FlxText.h"
#include "tween/FlxTween.h"

namespace {

// Plays one chart through PlayRunner with scripted presses and writes the play screen's state to
// out after each step: an "F" line for the frame, then one line per slot of the member list.
// Opening with "w" replaces an earlier dump at that path.
void dumpSong(const char* name, const std::string& out, bool pixel) {
    auto base = Song::loadFromJson("quillbrand-hard", "quillbrand").value();
    auto chart = std::make_shared<Song>(base);
    // The song name is also passed on in the runner's options, so pixel changes the name the chart
    // is played under while its notes stay the same.
    chart->song = pixel ? "Senpai" : "Dense";
    chart->needsVoices = false;
    auto presses = PlayRunner::perfectPresses(*chart);
    const double jitter[] = {0, 0, 50, 0, -70, 0, 100, 0, 140, 0, 20, -30, 0, 0, 0, 0, 0, 0, 0, 0};
    size_t k = 0;
    for (auto& e : presses) {
        if (!e.down) continue;
        // k counts key-downs only, and releases keep their times, so a late press shortens its
        // hold. The offsets repeat every 20 presses: press 4 comes 70 early and press 22 takes
        // jitter[2], 50 late. Presses 200 to 330 keep their perfect times, an unbroken run of 131.
        if (k < 200 || k > 330) e.time += jitter[k % 20];
        ++k;
    }
    PlayRunner runner;
    PlayRunner::Options o;
    o.song = chart->song;
    o.chart = chart;
    o.presses = presses;
    o.settings.push_back({"ghost", true});
    runner.start(o);
    FILE* f = std::fopen(out.c_str(), "w");
    long frame = 0;
    // Ends with the song's outcome or after 12000 steps, which is 100 s at 120 frames a second.
    while (runner.outcome().empty() && frame < 120 * 100) {
        runner.step();
        ++frame;
        PlayState& p = runner.playState();
        std::fprintf(f, "F %ld pos %.3f score %d combo %d health %.6f acc %.6f tweens %zu timeShown %d cur %s\n", frame,
                     Conductor::songPosition, p.songScore, p.combo, p.health, p.accuracy,
                     flixel::FlxTween::globalManager.size(), p.timeShown,
                     p.currentTimingShown ? p.currentTimingShown->text().c_str() : "-");
        if (p.currentTimingShown)
            std::fprintf(f, " curAlpha %.6f\n", static_cast<double>(p.currentTimingShown->alpha));
        for (size_t i = 0; i < p.members.size(); ++i) {
            auto& m = p.members[i];
            // An empty slot still gets a line, so each index matches its position in the member
            // list.
            if (!m) {
                std::fprintf(f, " %zu -\n", i);
                continue;
            }
            auto s = std::dynamic_pointer_cast<flixel::FlxSprite>(m);
            if (!s) {
                std::fprintf(f, " %zu %s e%d a%d v%d d%d\n", i, typeid(*m).name(), m->exists, m->alive, m->visible, m->isDestroyed());
                continue;
            }
            auto t = std::dynamic_pointer_cast<flixel::FlxText>(m);
            // For a text the graphic key is printed as "?", and its string and size fill the last
            // two fields, which are empty and 0 for other sprites.
            std::fprintf(f,
                         " %zu %s g=%s e%d a%d v%d act%d d%d x%.4f y%.4f al%.5f sc%.5f,%.5f of%.4f,%.4f or%.4f,%.4f wh%.4f,%.4f "
                         "vel%.4f,%.4f acc%.4f,%.4f aa%d col%08x cams%zu fi%d nf%d txt=%s sz%d\n",
                         i, typeid(*m).name(), s->graphic() && !t ? s->graphic()->key.c_str() : "?", m->exists, m->alive,
                         m->visible, m->active, m->isDestroyed(), s->x, s->y, static_cast<double>(s->alpha), s->scale.x,
                         s->scale.y, s->offset.x, s->offset.y, s->origin.x, s->origin.y, s->width, s->height,
                         s->velocity.x, s->velocity.y, s->acceleration.x, s->acceleration.y, s->antialiasing,
                         static_cast<unsigned>(s->color), m->cameras.size(), s->animation.frameIndex(), s->numFrames(),
                         t ? t->text().c_str() : "", t ? t->size() : 0);
        }
    }
    std::fclose(f);
    (void)name;
}

void BM_TmpDump(benchmark::State& state) {
    const char* dir = std::getenv("DUMP_DIR");
    for (auto _ : state) {
        // Without DUMP_DIR the iteration does nothing and writes no files.
        if (!dir) continue;
        PlayRunner::loadAssets(std::string(ASSET_ROOT) + "/");
        for (const char* song : {"dense", "senpai"})
            std::filesystem::create_directories(std::filesystem::path("assets/data") / song);
        // Opening the stream is enough to create an empty file, but it does not create folders, so
        // the loop above has to come first.
        std::ofstream("assets/data/dense/0.offset");
        std::ofstream("assets/data/senpai/0.offset");
        dumpSong("dense", std::string(dir) + "/church.txt", false);
        dumpSong("senpai", std::string(dir) + "/pixel.txt", true);
    }
}
// One iteration is enough, as another would only overwrite both dumps.
BENCHMARK(BM_TmpDump)->Iterations(1);

} // namespace
