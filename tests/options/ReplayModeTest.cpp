/*
 * Plays a song from a replay file, then a second one from free play in the same game, and compares
 * what each run showed and saved. playToTheEnd feeds both runs perfect presses and reports through
 * Played. The statics of PlayState and the replay folder carry over between the runs, so the order
 * of the two songs matters.
 */
#include "OptionsTestSupport.h"

#include "FreeplayState.h"
#include "LoadReplayState.h"
#include "PlayRunner.h"
#include "display/FlxSprite.h"

using namespace options_test;

namespace {

class ReplayMode : public OptionsTest {
protected:
    std::vector<std::string> replayFiles() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(workDir / "assets/replays")) names.push_back(e.path().filename().string());
        return names;
    }

    struct Played {
        bool replayShown = false;
        bool confirmed = false;
        int sicks = 0;
    };
    // Plays the current song with perfect presses until the play screen is left.
    Played playToTheEnd() {
        Played out;
        auto* play = currentOrNull<PlayState>();
        // EXPECT with a return, because gtest's ASSERT macros only work in functions returning
        // void.
        EXPECT_NE(play, nullptr);
        if (!play) return out;
        // The label must be among the screen's members as well as read REPLAY; this is looked at
        // once, before any frame runs.
        for (const auto& m : play->members)
            if (m == play->replayTxt) out.replayShown = play->replayTxt->text() == "REPLAY";
        PlayRunner keys;
        keys.setPresses(PlayRunner::perfectPresses(*PlayState::SONG, PlayState::songOffset));
        // At most 24,000 frames, 200 seconds at 120 a second, so a song that never ends cannot
        // hang the test.
        for (long i = 0; i < 120L * 200 && currentOrNull<PlayState>() == play; ++i) {
            keys.deliverKeys(platform(), *play, FRAME);
            frames();
            // A frame may have replaced the screen, and play must not be read after that.
            if (currentOrNull<PlayState>() != play) break;
            for (const auto& arrow : play->playerStrums->members)
                if (arrow && arrow->animation.name() == "confirm") out.confirmed = true;
            out.sicks = PlayState::sicks;
        }
        return out;
    }
};

// A replay plays its song for the player to play, writes no replay, and leaves the next
// song in normal play.
TEST_F(ReplayMode, AReplayPlaysItsSongAndTheNextSongIsNormal) {
    writeReplay("replay-Tutorial-time1.vellReplay",
                R"({"timestamp":"2023-11-14 22:13:20","keyPresses":[],"keyReleases":[],"replayGameVer":"1.0",)"
                R"("songDiff":2,"songName":"tutorial"})");
    open<LoadReplayState>();
    press(FlxKey::ENTER);
    ASSERT_TRUE(waitFor<PlayState>(1));
    const Played replayed = playToTheEnd();
    EXPECT_TRUE(replayed.replayShown);
    // The hits still count in a replay, as the sicks below show, but no player arrow plays its
    // confirm animation.
    EXPECT_FALSE(replayed.confirmed);
    EXPECT_GT(replayed.sicks, 10);
    ASSERT_TRUE(waitFor<FreeplayState>(1));
    EXPECT_EQ(replayFiles().size(), 1u);
    EXPECT_FALSE(PlayState::loadRep);

    frames(5);
    press(FlxKey::ENTER);
    ASSERT_TRUE(waitFor<PlayState>(1));
    const Played next = playToTheEnd();
    EXPECT_FALSE(next.replayShown);
    EXPECT_TRUE(next.confirmed);
    // The second file comes from the normal run; the first is the one written at the top.
    EXPECT_EQ(replayFiles().size(), 2u);
}

} // namespace
