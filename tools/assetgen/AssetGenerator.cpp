/*
 * Builds the asset tree in one pass: run opens the output folder and fonts, queues tasks for the
 * wanted groups, runs them on a thread pool, then writes the manifests and the contact sheet. The
 * tasks share the output tree, sheet and faces by reference, so these locals of run must live
 * until the pool is done.
 */
#include "AssetGenerator.h"

#include "AlphabetArt.h"
#include "ArtContext.h"
#include "AudioAssets.h"
#include "CharacterArt.h"
#include "ContactSheet.h"
#include "DialogueArt.h"
#include "FontFace.h"
#include "HudArt.h"
#include "MenuArt.h"
#include "NoteArt.h"
#include "OutputTree.h"
#include "StageArt.h"
#include "TaskPool.h"
#include "TextData.h"
#include "VideoArt.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace assetgen {

namespace {
const char* BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* PIXEL_FONT = "/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf";
} // namespace

const std::set<std::string>& AssetGenerator::groups() {
    static const std::set<std::string> all{"songs", "charts", "music", "sounds", "text",      "notes",     "hud",
                                           "characters", "stages", "menus", "alphabet", "dialogue", "video", "sheet"};
    return all;
}

// An empty set selects every group. A name that is no group matches nothing here and raises no
// error.
bool AssetGenerator::wants(const std::string& group) const {
    return options.only.empty() || options.only.count(group) > 0;
}

int AssetGenerator::run() {
    const auto started = std::chrono::steady_clock::now();
    std::filesystem::create_directories(options.outDir);
    OutputTree out(options.outDir);
    ContactSheet sheet;
    const FontFace bold(BOLD_FONT);
    const FontFace pixel(PIXEL_FONT);
    // Each face stands in for the other if its font file did not load.
    ArtContext art{out, sheet, bold.valid() ? bold : pixel, pixel.valid() ? pixel : bold};

    TaskPool pool;
    // Longest jobs first so the pool finishes evenly.
    if (wants("songs")) AudioAssets::addSongTasks(out, pool);
    if (wants("video")) VideoArt::addTasks(art, pool);
    if (wants("stages")) StageArt::addTasks(art, pool);
    if (wants("characters")) CharacterArt::addTasks(art, pool);
    if (wants("music")) AudioAssets::addMusicTasks(out, pool);
    if (wants("menus")) MenuArt::addTasks(art, pool);
    if (wants("notes")) NoteArt::addTasks(art, pool);
    if (wants("hud")) HudArt::addTasks(art, pool);
    if (wants("alphabet")) AlphabetArt::addTasks(art, pool);
    if (wants("dialogue")) DialogueArt::addTasks(art, pool);
    if (wants("sounds")) AudioAssets::addSoundTasks(out, pool);
    if (wants("charts")) AudioAssets::addChartTasks(out, pool);
    if (wants("text")) pool.add("text", [&out]() { TextData::write(out); });

    unsigned threads = options.threads;
    // hardware_concurrency may return 0 when the count is unknown; max keeps one thread.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    const int failures = pool.run(threads);

    // Comes after the pool has run, and also when tasks failed; failures show only in the return
    // value.
    out.writeManifests();
    // The sheet holds what this run's painters added, so asking for "sheet" alone queues no
    // painter and leaves it without pictures.
    if (wants("sheet")) sheet.write(out, art.bold, "contact-sheet.png");

    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("assetgen: %zu files in %s (%.1f s, %u threads)\n", out.fileCount(), options.outDir.string().c_str(),
                secs, threads);
    return failures == 0 ? 0 : 1;
}

} // namespace assetgen
