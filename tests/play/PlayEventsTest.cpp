/*
 * Drives the count-in and the step and beat hooks of the play screen and checks their effects:
 * flashes, zoom moves, dancing, tempo changes, note order, clock correction and camera target.
 * CountingIn starts a song and leaves it in the count-in, where a test sets the step itself and
 * calls a hook instead of waiting for a late step to arrive. Effects that take time are then
 * followed by stepping frames, 120 to the second. Many effects depend on the song's name, so
 * generated charts borrow names such as Quillbrand.
 */
#include "PlaySupport.h"

#include <set>

#include "Boyfriend.h"
#include "Character.h"
#include "app/FlxG.h"
#include "display/FlxCamera.h"
#include "display/FlxGraphic.h"
#include "display/FlxSprite.h"
#include "sound/FlxSound.h"

using namespace playtest;
using flixel::FlxG;

namespace {

// An id without a slash comes back whole, since npos + 1 wraps to 0.
std::string fileOf(const std::string& id) { return id.substr(id.find_last_of('/') + 1); }

// A play screen still counting in: the step and beat hooks can be driven by hand.
struct CountingIn {
    // edit can change the chart before the song starts. At the default 100 beats a minute a
    // section of 16 steps lasts 2400 ms: section 0 is the opponent's, and section 1, from step 16
    // on, the player's.
    explicit CountingIn(const std::string& song, std::function<void(Song&)> edit = {}) {
        auto chart = ChartBuilder(song).section(false, {{4000, 4}}).section(true, {{6000, 0}}).build();
        if (edit) edit(*chart);
        EXPECT_TRUE(runner.start(optionsFor(chart)));
    }
    PlayState& play() { return runner.playState(); }
    // Step and beat are set before the call because the hook takes no arguments and works from the
    // screen's own fields. The division drops the remainder: step 59 lies in beat 14.
    void stepHitAt(int step) {
        play().curStep = step;
        play().curBeat = step / 4;
        play().stepHit();
    }
    void beatHitAt(int step) {
        play().curStep = step;
        play().curBeat = step / 4;
        play().beatHit();
    }
    PlayRunner runner;
};

} // namespace

TEST(PlayCountdown, SoundsAndImagesPerStageKind) {
    struct Case {
        std::string song;
        bool pixel;
        std::vector<std::string> images;
    };
    const Case cases[] = {
        {"Countdown", false, {"ready.png", "set.png", "go.png"}},
        {"Emberlock", false, {"ready.png", "set.png", "go.png"}},
        {"Senpai", true, {"ready-pixel.png", "set-pixel.png", "date-pixel.png"}},
        {"Thorns", true, {"ready-pixel.png", "set-pixel.png", "date-pixel.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        PlayRunner runner;
        ASSERT_TRUE(runner.start(optionsFor(ChartBuilder(c.song).section(true, {{5000, 0}}).build())));
        PlayState& play = runner.playState();
        std::vector<std::string> sounds;
        std::vector<std::string> images;
        // Held, so a finished sound's memory is not taken for a new one while we look.
        std::set<std::shared_ptr<const void>> seen;
        while (!play.songStarted) {
            runner.step();
            // The insertion comes before the name test, so a sound is looked at once however many
            // frames it stays in the list.
            for (const auto& s : FlxG::sound.list.members)
                if (s && seen.insert(s).second && s->name.find("/intro") != std::string::npos)
                    sounds.push_back(fileOf(s->name));
            for (const auto& m : play.members) {
                auto sprite = std::dynamic_pointer_cast<flixel::FlxSprite>(m);
                // A sprite that has no graphic yet is passed over before it is marked as seen, so
                // it is looked at again in later frames. The others are measured in the first
                // frame they are found.
                if (!sprite || !sprite->graphic() || !seen.insert(sprite).second) continue;
                const std::string file = fileOf(sprite->graphic()->key);
                if (std::find(c.images.begin(), c.images.end(), file) == c.images.end()) continue;
                images.push_back(file);
                // Centred, dropped 100 px, and six times as wide on the pixel stages.
                EXPECT_NEAR(sprite->x, (1280 - sprite->width) / 2, 1e-9);
                EXPECT_NEAR(sprite->y, (720 - sprite->height) / 2 + 100, 1e-9);
                const int fw = sprite->frameWidth();
                // The enlarged width is cut to whole pixels and then divided by the frame's width
                // to get the scale; other stages keep the image at its own size.
                EXPECT_NEAR(sprite->scale.x, c.pixel ? static_cast<int>(fw * 6.0) / double(fw) : 1.0, 1e-9);
            }
        }
        const std::string suffix = c.pixel ? "-pixel" : "";
        EXPECT_EQ(sounds, (std::vector<std::string>{"intro3" + suffix + ".ogg", "intro2" + suffix + ".ogg",
                                                    "intro1" + suffix + ".ogg", "introGo" + suffix + ".ogg"}));
        // Three images against four sounds: intro3 comes without one.
        EXPECT_EQ(images, c.images);
    }
}

TEST(PlayCountdown, FiveBeatsThenTheSongStarts) {
    PlayRunner runner;
    ASSERT_TRUE(runner.start(optionsFor(ChartBuilder("Countdown", 150).section(true, {{5000, 0}}).build())));
    PlayState& play = runner.playState();
    // At 150 beats a minute a beat is 400 ms, so the clock starts at -2000.
    EXPECT_DOUBLE_EQ(Conductor::songPosition, -5 * 400.0);
    EXPECT_TRUE(play.startingSong);
    while (!play.songStarted) runner.step();
    EXPECT_FALSE(play.startingSong);
    // The song starts in the first frame that reaches zero, so the clock may be past it, but by
    // less than one frame of 8.33 ms.
    EXPECT_GE(Conductor::songPosition, 0);
    EXPECT_LT(Conductor::songPosition, 1000.0 / 120 + 1e-9);
}

TEST(PlayEvents, ClockFollowsTheInstrumentalBeyondTwentyMilliseconds) {
    struct Case {
        double drift;
        bool realigned;
    };
    // The limit itself is still tolerated: 20 ms off is left alone, 25 ms off is corrected in both
    // directions.
    const Case cases[] = {{25, true}, {-25, true}, {20, false}, {-20, false}, {0, false}};
    dataFolder("cobblewick", {"0.offset"});
    PlayRunner runner;
    PlayRunner::Options options;
    // A song from the assets and not a generated chart, because the test needs an instrumental
    // that really plays.
    options.song = "Cobblewick";
    options.difficulty = 0;
    ASSERT_TRUE(runner.start(options));
    PlayState& play = runner.playState();
    playUntil(runner, 1000);
    auto music = FlxG::sound.music;
    ASSERT_TRUE(music && music->loaded() && music->playing());
    for (const Case& c : cases) {
        SCOPED_TRACE("instrumental " + std::to_string(c.drift) + " ms ahead");
        // Read once per case: no frame is stepped before the checks, so the music stays at this
        // time.
        const double musicTime = music->time();
        // A drift of 25 puts the clock 25 ms behind the music, -25 puts it 25 ms ahead.
        Conductor::songPosition = musicTime - c.drift;
        play.stepHit();
        EXPECT_DOUBLE_EQ(Conductor::songPosition, c.realigned ? musicTime : musicTime - c.drift);
        if (c.realigned) {
            // A correction moves the vocals too, so that voices and instrumental stay together.
            EXPECT_NEAR(play.vocals->time(), musicTime, 1e-6);
        }
    }
}

TEST(PlayEvents, QuillbrandFlashesAreNotRestartedWhileFading) {
    CountingIn song("Quillbrand");
    auto& camera = *FlxG::camera;
    song.stepHitAt(2176);
    ASSERT_TRUE(camera.flashActive());
    for (int i = 0; i < 60; ++i) song.runner.step();
    // Half way through the one-second flash.
    EXPECT_TRUE(camera.flashActive());
    EXPECT_NEAR(camera.flashOpacity(), 0.5, 0.05);

    // With the 60 frames above this makes 130, a little over the flash's one second, so the next
    // flash starts from none.
    for (int i = 0; i < 70; ++i) song.runner.step();
    ASSERT_FALSE(camera.flashActive());
    song.stepHitAt(1276);
    // A tenth of a second in, the opacity is about 0.9. A restart at step 1277 would put it back
    // to 1. No frame passes between the two readings, so they must be exactly equal.
    for (int i = 0; i < 12; ++i) song.runner.step();
    const double fading = camera.flashOpacity();
    EXPECT_LT(fading, 1);
    song.stepHitAt(1277);
    EXPECT_DOUBLE_EQ(camera.flashOpacity(), fading);
    // A step that is not listed makes no flash.
    for (int i = 0; i < 120; ++i) song.runner.step();
    song.stepHitAt(1280);
    EXPECT_FALSE(camera.flashActive());
}

TEST(PlayEvents, EmberlockFlashesPinkAndDancesOnBeats) {
    CountingIn song("Emberlock");
    song.stepHitAt(59);
    EXPECT_FALSE(FlxG::camera->flashActive());
    song.stepHitAt(60);
    EXPECT_TRUE(FlxG::camera->flashActive());

    PlayState& play = song.play();
    // danced flips with a dance, so the test looks for a change and not for a particular value.
    const bool danced = play.gf->danced;
    song.beatHitAt(64);
    EXPECT_EQ(play.emberlockbg->animation.name(), "play");
    EXPECT_NE(play.gf->danced, danced);
}

TEST(PlayEvents, BrackenfellZoomMovesSettleTheRestingZoom) {
    CountingIn song("Brackenfell");
    PlayState& play = song.play();
    EXPECT_DOUBLE_EQ(play.defaultCamZoom, 0.6);
    song.stepHitAt(86);
    // Two frames more than the 180 that fill 1.5 seconds, so the zoom move has come to its end.
    for (int i = 0; i < 120 * 3 / 2 + 2; ++i) song.runner.step();
    EXPECT_NEAR(FlxG::camera->zoom, 1.4, 1e-9);
    // The resting zoom has to end where the move does, or the camera would have a different zoom
    // to return to.
    EXPECT_DOUBLE_EQ(play.defaultCamZoom, 1.4);
    song.stepHitAt(96);
    for (int i = 0; i < 120 * 3 / 2 + 2; ++i) song.runner.step();
    EXPECT_NEAR(FlxG::camera->zoom, 0.6, 1e-9);
    EXPECT_DOUBLE_EQ(play.defaultCamZoom, 0.6);
}

TEST(PlayEvents, BeatsChangeTempoAndSendTheOpponentBackToDancing) {
    CountingIn song("Tempo", [](Song& s) {
        // Index 1 is the player's section, which begins at step 16.
        s.notes[1].changeBPM = true;
        s.notes[1].bpm = 150.5;
    });
    PlayState& play = song.play();
    // Step 4 is still in section 0, which carries no tempo change.
    song.beatHitAt(4);
    EXPECT_EQ(Conductor::bpm, 100);
    // The section's tempo, cut to a whole number, from its first beat on.
    song.beatHitAt(16);
    EXPECT_EQ(Conductor::bpm, 150);
    // 60000 / 150 = 400; the uncut 150.5 would give about 398.7.
    EXPECT_DOUBLE_EQ(Conductor::crochet, 400);

    // Puts the opponent in a singing pose first, so that finding idle afterwards shows the beat
    // hook changed it.
    play.dad->playAnim("singLEFT", true);
    song.beatHitAt(20);
    EXPECT_EQ(play.dad->curAnimName(), "idle");
}

TEST(PlayEvents, GirlfriendDancesOnBeatsOnlyInTheChurchSongs) {
    struct Case {
        std::string song;
        bool dances;
    };
    for (const Case& c : {Case{"Cobblewick", true}, Case{"Hollowmere", true}, Case{"Bopeebo", false},
                          Case{"Quillbrand", false}}) {
        SCOPED_TRACE(c.song);
        CountingIn song(c.song);
        const bool before = song.play().gf->danced;
        song.beatHitAt(8);
        // Comparing the flag before and after one beat tells a dance from none, whichever value it
        // began with.
        EXPECT_EQ(song.play().gf->danced != before, c.dances);
    }
}

TEST(PlayEvents, LiveNotesAreDrawnFarthestFirst) {
    for (bool downscroll : {false, true}) {
        SCOPED_TRACE(downscroll ? "downscroll" : "upscroll");
        auto chart = ChartBuilder("Order").section(true, {{1000, 0}, {1100, 1}, {1200, 2}, {1300, 3}}).build();
        PlayRunner runner;
        auto options = optionsFor(chart);
        options.settings = {{"downscroll", downscroll}};
        ASSERT_TRUE(runner.start(options));
        PlayState& play = runner.playState();
        while (play.notes->members.size() < 4) runner.step();
        // One more frame after the fourth note has joined, so that the newest one has been through
        // an update before the order is checked.
        runner.step();
        play.curStep = 4;
        // Calls the hook by hand so that the order is read straight after it, before notes move
        // again.
        play.beatHit();
        auto& m = play.notes->members;
        for (size_t i = 1; i < m.size(); ++i) {
            // y grows downwards. In upscroll the later notes lie lower and have the larger y, in
            // downscroll they lie higher and have the smaller, so the sort runs in opposite
            // directions. A group draws its members in order, which puts nearer notes on top of
            // farther ones.
            if (downscroll) {
                EXPECT_LE(m[i - 1]->y, m[i]->y);
            } else {
                EXPECT_GE(m[i - 1]->y, m[i]->y);
            }
        }
        // The farthest note (the latest) comes first either way.
        EXPECT_DOUBLE_EQ(m.front()->strumTime, 1300);
    }
}

TEST(PlayEvents, CameraTurnsToTheSideOfTheSection) {
    auto chart = ChartBuilder("Turns").section(false, {{500, 0}}).section(true, {{3000, 0}}).build();
    PlayRunner runner;
    ASSERT_TRUE(runner.start(optionsFor(chart)));
    PlayState& play = runner.playState();
    // From step -15 on the count-in already reads section 0, the opponent's.
    playUntil(runner, -150 * 15 + 20);
    flixel::FlxPoint dad = play.dad->getMidpoint();
    // The opponent is framed 150 px to the right of the midpoint, the player 100 px to the left,
    // both 100 px above it.
    EXPECT_DOUBLE_EQ(play.camFollow->x, dad.x + 150);
    EXPECT_DOUBLE_EQ(play.camFollow->y, dad.y - 100);
    // Section 1 begins after 16 steps of 150 ms, at 2400; 10 ms more is longer than a frame, so
    // the new section has been read.
    playUntil(runner, 2400 + 10);
    flixel::FlxPoint bf = play.boyfriend->getMidpoint();
    EXPECT_DOUBLE_EQ(play.camFollow->x, bf.x - 100);
    EXPECT_DOUBLE_EQ(play.camFollow->y, bf.y - 100);
    // The opponent's note started the zoom relaxation.
    EXPECT_TRUE(play.camZooming);
}
