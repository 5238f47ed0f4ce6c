/*
 * Renders two dialogue boxes over a live play screen through OpenGL and saves a picture of each.
 * One test works through a table of shots: it starts the play screen for a shot's chart, adds the
 * box, dismisses some lines, shoots partway through the next and stops the game. It runs inside a
 * scratch working folder, which must be entered before the assets load and left before it is
 * deleted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CoolUtil.h"
#include "DialogueBox.h"
#include "LoadingState.h"
#include "Paths.h"
#include "PlayRunner.h"
#include "PlayState.h"
#include "app/FlxG.h"
#include "play/PlaySupport.h"
#include "support/GLGame.h"
#include "support/LogCapture.h"
#include "text/FlxTypeText.h"

using namespace flixel;

namespace {

namespace fs = std::filesystem;

constexpr int W = 1280;
constexpr int H = 720;

// A dialogue box shown over its song's play screen, on the HUD camera as the play screen
// builds it, a moment into typing a line.
TEST(DialogueScreenshots, BubbleAndPixelBoxesThroughOpenGL) {
    support::GLGame gl("dialogue", W, H);
    // Skipping here, before the working folder changes, leaves nothing to undo.
    if (!gl.unavailable.empty()) GTEST_SKIP() << gl.unavailable;
    support::LogCapture quiet;

    const fs::path home = fs::current_path();
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path scratch = fs::temp_directory_path() / ("dialogue-shot-" + std::to_string(::getpid()));
    fs::create_directories(scratch / "assets/replays");
    fs::current_path(scratch);
    PlayRunner::loadAssets(std::string(ASSET_ROOT) + "/");
    playtest::bindScratchSave();

    struct Shot {
        const char* name;
        std::shared_ptr<Song> chart;
        std::vector<std::string> lines;
        // Lines dismissed before the shot.
        int advance;
    };
    auto cobblewick = Song::loadFromJson("cobblewick-hard", "Cobblewick");
    ASSERT_TRUE(cobblewick) << cobblewick.error();
    auto senpai = playtest::ChartBuilder("Senpai", 120).section(true, {{4000, 0}}).build();
    senpai->player2 = "senpai";
    // Empty lines stand for the dialogue file in the assets. With advance 1 the first shot
    // dismisses the ":quorl:" line and pictures the ":bf:" one.
    const Shot shots[] = {
        {"dialogue_bubble", std::make_shared<Song>(cobblewick.value()),
         {":quorl:Welcome to the hall, little singer. Mind the candles.", ":bf:Beep bop! Skee-dah, beep!"}, 1},
        {"dialogue_pixel", senpai, {}, 0},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        playtest::dataFolder(CoolUtil::toLower(s.chart->song), {"0.offset"});
        PlayHandover::reset();
        PlayState::SONG = s.chart;
        PlayState::storyDifficulty = 0;
        gl.start([] { return LoadingState::getNextState(std::make_shared<PlayState>()); });
        auto* play = dynamic_cast<PlayState*>(gl.game->currentState().get());
        ASSERT_NE(play, nullptr);
        const std::vector<std::string> lines =
            s.lines.empty() ? CoolUtil::coolTextFile(Paths::txt("senpai/senpaiDialogue")) : s.lines;
        auto box = std::make_shared<DialogueBox>(false, lines);
        box->scrollFactor.set(0, 0);
        box->setCameras({play->camHUD});
        play->add(box);
        // The cap of 240 frames turns a box that never starts into a failed assertion rather than
        // an endless loop.
        for (int i = 0; i < 240 && !box->dialogueStarted; ++i) gl.frames(1);
        ASSERT_TRUE(box->dialogueStarted);
        for (int i = 0; i < s.advance; ++i) {
            gl.frames(60);
            gl.platform().pushKey(FlxKey::Z, true);
            gl.frames(1);
            // The release is queued without a frame of its own; the next frames call runs with it.
            gl.platform().pushKey(FlxKey::Z, false);
        }
        // Half the line typed.
        gl.frames(60);
        EXPECT_LT(box->swagDialogue->text().size(), box->swagDialogue->finalText().size());
        gl.shoot(s.name);
        gl.stop();
    }
    playtest::unbindSave();
    fs::current_path(home);
    std::error_code ec;
    // With an error code passed in, a failed delete is reported there instead of thrown, so it
    // cannot fail the test.
    fs::remove_all(scratch, ec);
}

} // namespace
