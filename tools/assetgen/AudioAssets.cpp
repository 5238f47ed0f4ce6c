/*
 * Queues the tasks that turn song plans and sound effects into Ogg files and chart JSON. A song
 * task composes a score from its plan, renders it, encodes it and writes the result, all inside
 * the task, so tasks hand nothing to each other. They hold the output tree by reference, so it
 * must stay alive until they have run.
 */
#include "AudioAssets.h"

#include "ChartWriter.h"
#include "OggEncoder.h"
#include "OutputTree.h"
#include "SongCatalog.h"
#include "SongComposer.h"
#include "SongRenderer.h"
#include "SoundEffects.h"
#include "TaskPool.h"
#include "Weeks.h"

#include <cctype>

namespace assetgen {

namespace {

// Gives the lower-case form used in song folder and chart file names. The cast to unsigned char
// matters because std::tolower is undefined for negative values, which a plain char can hold.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// SONG_QUALITY also applies to the gameOverEnd effect, which is written beside the music;
// SOUND_QUALITY covers what addSoundTasks writes.
constexpr float SONG_QUALITY = 0.3f;
constexpr float SOUND_QUALITY = 0.4f;

// Composes first and then overwrites the outro length, so the caller's value wins over whatever
// the composer chose.
SongScore menuScore(const SongPlan& plan, double outro) {
    SongScore score = SongComposer::compose(plan);
    score.outroSeconds = outro;
    return score;
}

} // namespace

void AudioAssets::addSongTasks(OutputTree& out, TaskPool& pool) {
    for (const SongPlan& plan : SongCatalog::playableSongs()) {
        const std::string folder = "assets/songs/" + lower(plan.name) + "/";
        // The plan is captured by copy, since the loop's reference does not last until a task that
        // runs later.
        pool.add("Inst " + plan.name, [&out, plan, folder]() {
            const SongScore score = SongComposer::compose(plan);
            out.write(folder + "Inst.ogg", OggEncoder::encode(SongRenderer::renderInst(score), SONG_QUALITY));
        });
        // Composes the score again instead of sharing the one from the Inst task, so the two can
        // run in either order. The tracks line up only as long as compose gives the same score for
        // the same plan.
        pool.add("Voices " + plan.name, [&out, plan, folder]() {
            const SongScore score = SongComposer::compose(plan);
            out.write(folder + "Voices.ogg", OggEncoder::encode(SongRenderer::renderVoices(score), SONG_QUALITY));
        });
    }
}

void AudioAssets::addChartTasks(OutputTree& out, TaskPool& pool) {
    pool.add("charts", [&out]() {
        for (const SongPlan& plan : SongCatalog::playableSongs()) {
            const SongScore score = SongComposer::compose(plan);
            const std::string name = lower(plan.name);
            // The lowered name is both folder and file stem: a song called "Abc" gives
            // assets/data/abc/abc, then the suffix and .json.
            const std::string base = "assets/data/" + name + "/" + name;
            // Difficulties 0 (hard), 1 (alt) and 2 (the plain chart), under their suffixes.
            const ChartWriter::Difficulty kinds[] = {ChartWriter::Difficulty::Hard, ChartWriter::Difficulty::Alt,
                                                     ChartWriter::Difficulty::Normal};
            // The index picks both the file suffix and the entry in kinds, so the order of kinds
            // must follow the numbering of content::difficulty.
            for (int index = 0; index < 3; ++index)
                out.writeText(base + std::string(content::difficulty(index).suffix) + ".json",
                              ChartWriter::write(score, kinds[index]));
        }
    });
}

void AudioAssets::addMusicTasks(OutputTree& out, TaskPool& pool) {
    pool.add("freakyMenu", [&out]() {
        const SongScore s = menuScore(SongCatalog::menuTrack(), 0);
        out.write("assets/music/freakyMenu.ogg", OggEncoder::encode(SongRenderer::renderInst(s, true), SONG_QUALITY));
    });
    pool.add("breakfast", [&out]() {
        const SongScore s = menuScore(SongCatalog::pauseTrack(), 0);
        out.write("assets/shared/music/breakfast.ogg",
                  OggEncoder::encode(SongRenderer::renderInst(s, true), SONG_QUALITY));
    });
    for (bool pixel : {false, true}) {
        // pixel is captured by value, so each pass of the loop keeps its own variant.
        pool.add("gameOver", [&out, pixel]() {
            const SongScore s = menuScore(SongCatalog::gameOverTrack(pixel), 0);
            const std::string suffix = pixel ? "-pixel" : "";
            out.write("assets/shared/music/gameOver" + suffix + ".ogg",
                      OggEncoder::encode(SongRenderer::renderInst(s, true), SONG_QUALITY));
            // The closing sound comes straight from SoundEffects, with no score behind it.
            out.write("assets/shared/music/gameOverEnd" + suffix + ".ogg",
                      OggEncoder::encode(SoundEffects::gameOverEnd(pixel), SONG_QUALITY));
        });
        pool.add("Lunchbox", [&out, pixel]() {
            const SongScore s = menuScore(SongCatalog::lunchbox(pixel), 0);
            out.write(std::string("assets/shared/music/") + (pixel ? "LunchboxScary" : "Lunchbox") + ".ogg",
                      OggEncoder::encode(SongRenderer::renderInst(s, true), SONG_QUALITY));
        });
    }
}

void AudioAssets::addSoundTasks(OutputTree& out, TaskPool& pool) {
    pool.add("sounds", [&out]() {
        for (const SoundEffects::Effect& e : SoundEffects::all()) {
            const std::string folder = e.shared ? "assets/shared/sounds/" : "assets/sounds/";
            // The effect's key both selects what is rendered and names the file, so renaming a key
            // also moves its output.
            out.write(folder + e.key + ".ogg", OggEncoder::encode(SoundEffects::render(e.key), SOUND_QUALITY));
        }
    });
}

} // namespace assetgen
