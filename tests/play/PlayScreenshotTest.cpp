/*
 * Draws the play screen through real OpenGL for two songs, one from the chart files and one built
 * in code, and keeps two pictures of each. Each pass sets the static PlayState members first,
 * because the state made inside gl.start() reads its song from there.
 */
#include "PlaySupport.h"
#include "support/GLGame.h"

#include "Highscore.h"
#include "LoadingState.h"
#include "PlayHandover.h"
#include "app/FlxG.h"

using namespace playtest;
using namespace flixel;

namespace {

constexpr int W = 1280;
constexpr int H = 720;

std::shared_ptr<Song> senpaiChart() {
    auto chart = ChartBuilder("Senpai", 120, 1.5)
                     .section(false, {{0, 0}, {250, 1, 300}, {500, 2}, {750, 3}})
                     .section(true, {{2000, 0}, {2250, 1}, {2500, 2, 400}, {2750, 3}})
                     .section(true, {{4000, 3}, {4250, 2}, {4500, 1}, {4750, 0}})
                     .build();
    chart->player2 = "senpai";
    return chart;
}

} // namespace

// The play screen through OpenGL: its first frame, and a moment into the song with notes on
// the way, on a church stage and on a pixel stage.
TEST(PlayScreenshots, ChurchAndPixelStagesThroughOpenGL) {
    support::GLGame gl("play", W, H);
    // The skip returns from the test, so it stands before the save is bound: on a machine without
    // OpenGL there is then nothing to unbind.
    if (!gl.unavailable.empty()) GTEST_SKIP() << gl.unavailable;
    bindScratchSave();

    auto cobblewick = Song::loadFromJson("cobblewick-hard", "Cobblewick");
    ASSERT_TRUE(cobblewick) << cobblewick.error();
    struct Shot {
        std::string name;
        std::shared_ptr<Song> chart;
        double later;
    };
    const Shot shots[] = {
        {"play_church", std::make_shared<Song>(cobblewick.value()), 4.5},
        {"play_pixel", senpaiChart(), 5.5},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        // With a marker in place, the song plays at offset 0 instead of carrying over the last
        // song's offset.
        dataFolder(CoolUtil::toLower(s.chart->song), {"0.offset"});
        PlayHandover::reset();
        PlayState::SONG = s.chart;
        PlayState::storyDifficulty = 0;
        gl.start([] { return LoadingState::getNextState(std::make_shared<PlayState>()); });
        gl.shoot(s.name + "_first_frame");
        gl.run(s.later);
        gl.shoot(s.name + "_playing");
        gl.game.reset();
    }
    unbindSave();
}
