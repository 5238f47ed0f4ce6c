/*
 * Steps the title, menu, play, pause and game-over screens through simulated time and checks that
 * their texts, rows and sprites stay in the game area and clear of each other. A fixture sets up
 * window, renderer and platform; each test then starts a game, advances it with run() and turns
 * what is on screen into boxes for the LayoutSupport.h checks. Screens are steered by calling
 * their methods and setting their fields, not by key events, so a change that shows only at the
 * next update needs a run() before it is measured. Much of the state is global (FlxG, Settings,
 * PlayState), which is why setup and teardown have a fixed order.
 */
#include "LayoutSupport.h"
#include "play/PlaySupport.h"
#include "support/OffscreenGL.h"

#include "Boyfriend.h"
#include "Character.h"
#include "CharacterRoster.h"
#include "FreeplayState.h"
#include "GameOverSubstate.h"
#include "GameStartup.h"
#include "GitarooPause.h"
#include "HealthIcon.h"
#include "LoadingState.h"
#include "MainMenuState.h"
#include "MenuItem.h"
#include "PauseSubState.h"
#include "PlayHandover.h"
#include "Settings.h"
#include "Stages.h"
#include "StoryMenuState.h"
#include "TitleState.h"
#include "Weeks.h"
#include "app/FlxGame.h"
#include "display/FlxAnimation.h"
#include "display/FlxGraphic.h"
#include "render/GLRenderer.h"
#include "save/FlxSave.h"
#include "tween/FlxTween.h"

using namespace flixel;
using namespace layout;
using namespace playtest;

namespace {

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new PlayEnvironment);

// Takes a copy, so the caller's string keeps its case. The lambda's unsigned char matters:
// std::tolower is undefined for negative char values.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

constexpr int W = 1280;
constexpr int H = 720;
// Has to agree with the two 120s given to FlxGame in start() and the 120 in run(), or seconds
// would no longer turn into the right number of steps.
constexpr double FRAME = 1.0 / 120;

// Every screen a new player meets, driven frame by frame over the generated assets. The checks
// run on the game's own geometry; when OpenGL is there the same frames are also kept as
// screenshots (layout_*.png in the build folder) to look at.
class ScreenLayout : public ::testing::Test {
protected:
    // The order follows the dependencies: the renderer initialises against the window, the
    // platform refers to the renderer, and the game startup comes after FlxG::platform and the
    // save folder are in place.
    void SetUp() override {
        setenv("MARROWTUNE_AUDIO", "silent", 1);
        gl = std::make_unique<support::OffscreenGLWindow>("layout", W, H);
        if (gl->failure.empty()) {
            auto r = std::make_unique<GLRenderer>();
            if (r->init()) renderer = std::move(r);
        }
        // Reached when the window reports a failure or init() returns false. The geometry checks
        // still run then; only the screenshots are missing.
        if (!renderer) renderer = std::make_unique<NullRenderer>();
        platform = std::make_unique<support::OffscreenGLPlatform>(*renderer, W, H);
        previous = FlxG::platform;
        FlxG::platform = platform.get();
        FlxG::save.close();
        // Saves go to a folder of their own under the working directory, and the open save is
        // closed first so that it does not carry over.
        FlxSave::setRootDirectory((fs::current_path() / "layout-save").string());
        GameStartup::run({.services = false});
        // A static flag that outlives a test in the same process. Clearing it makes every test
        // begin as a first visit to the title.
        TitleState::initialized = false;
        PlayHandover::reset();
    }
    // Undoes the setup from the top down. The game goes first because its objects use everything
    // below it; the cached graphics are dropped while renderer and window still exist;
    // FlxG::platform is put back before the platform it points to is destroyed.
    void TearDown() override {
        flx.reset();
        FlxG::save.close();
        FlxSave::setRootDirectory("");
        FlxG::cameras.reset();
        FlxG::bitmap.clearCache(true);
        FlxG::platform = previous;
        platform.reset();
        renderer.reset();
        gl.reset();
    }

    // The type of the renderer tells whether OpenGL came up, so no separate flag has to be kept in
    // step with SetUp().
    bool drawing() const { return dynamic_cast<GLRenderer*>(renderer.get()) != nullptr; }

    void start(FlxGame::StateFactory first) {
        flx = std::make_shared<FlxGame>(W, H, std::move(first), -1, 120, 120, true, false);
        // Pixels are copied before the frame is presented, and only while shot() has capture on.
        // The callback holds this fixture, which is fine because TearDown() drops the game first.
        flx->beforePresent = [this](Renderer& r) {
            if (capture) r.readPixels(pixels, pw, ph);
        };
        flx->start();
    }
    // Adding 0.5 rounds to the nearest step, so a product just under a whole number loses none:
    // run(1.05) makes 126 steps, run(FRAME) exactly one and run(1.0 / 24) five. Anything under
    // half a frame makes none.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 120 + 0.5); ++i) flx->step(FRAME);
    }
    // One more frame, kept as a screenshot when there is OpenGL.
    void shot(const std::string& name) {
        // Both flags are up for a single step, so run() never pays for reading pixels back. The
        // step is made without OpenGL too, which keeps the game's timing the same on every
        // machine.
        capture = platform->drawing = drawing();
        flx->step(FRAME);
        capture = platform->drawing = false;
        if (!drawing()) return;
        // A failed ASSERT leaves only this function; the calling test carries on without the
        // picture.
        ASSERT_EQ(pw, W);
        ASSERT_EQ(ph, H);
        support::writeScreenshot("layout_" + name, pixels, pw, ph);
    }
    // Throws on a wrong screen because the ASSERT macros cannot be used in a function that returns
    // a value; GoogleTest reports the exception as a failure of the test. The reference is good
    // only until the next switch of state or game.
    template <typename T>
    T& screen() {
        auto* s = dynamic_cast<T*>(FlxG::state());
        if (!s) throw std::runtime_error("not the expected screen");
        return *s;
    }
    std::vector<Box> readable(FlxBasic& root) {
        std::vector<Box> out;
        collectReadable(root, out);
        return out;
    }

    // A play screen on a song's hard chart (Cobblewick's unless named), past the count-in.
    PlayState& startSong(bool downscroll, const std::string& song = "Cobblewick") {
        // Set before start() creates the play screen, so the screen is built with the wanted
        // scroll direction.
        Settings::downscroll.set(downscroll);
        // The chart is looked up by the lower-case name, the song by the name as given:
        // "Cobblewick" loads "cobblewick-hard" with "Cobblewick" as its song.
        const std::string lower = lowerCase(song);
        auto chart = Song::loadFromJson(lower + "-hard", song);
        if (!chart) throw std::runtime_error(chart.error());
        dataFolder(lower, {"0.offset"});
        PlayState::SONG = std::make_shared<Song>(chart.value());
        PlayState::storyDifficulty = 0;
        start([] { return LoadingState::getNextState(std::make_shared<PlayState>()); });
        run(3.5);
        return screen<PlayState>();
    }

    // Declared in order of dependency. Members are destroyed in reverse, so even without
    // TearDown() the game would go before the platform, the platform before the renderer and the
    // renderer before the window.
    std::unique_ptr<support::OffscreenGLWindow> gl;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<support::OffscreenGLPlatform> platform;
    Platform* previous = nullptr;
    std::shared_ptr<FlxGame> flx;
    std::vector<uint32_t> pixels;
    int pw = 0, ph = 0;
    bool capture = false;
};

TEST_F(ScreenLayout, TitleIntroLinesAndTitle) {
    start([] { return std::make_shared<TitleState>(); });
    auto& title = screen<TitleState>();
    run(1.05);
    // Beat 5 shows the first card's two lines, beat 12 the second card's.
    for (int beat : {6, 12}) {
        while (title.curBeat < beat) run(FRAME);
        // Only the credit group is read here, so other texts on the title screen do not count
        // towards the two lines.
        auto lines = readable(*title.credGroup);
        EXPECT_EQ(lines.size(), 2u) << "beat " << beat;
        expectLaidOut(lines, "intro card at beat " + std::to_string(beat));
        shot("title_intro_beat" + std::to_string(beat));
    }
    title.skipIntro();
    // Boxes come from geometry and would not notice a flash, but the screenshot would.
    FlxG::camera->stopFlash();
    run(0.5);
    // The logo over its whole bump, the banner in both of its looks.
    for (int i = 0; i < 12; ++i) {
        // Twelve looks, five steps apart, cover 60 steps or half a second of the logo's animation.
        expectInside(spriteInk(*title.logoBl, "logo frame " + std::to_string(i)));
        run(1.0 / 24);
    }
    expectInside(spriteInk(*title.titleText, "press enter"));
    expectLaidOut(readable(title), "title");
    shot("title");
    title.titleText->animation.play("press");
    // No step is needed in between: playing the animation already changes the current frame, which
    // is what spriteInk() measures.
    expectInside(spriteInk(*title.titleText, "enter pressed"));
}

TEST_F(ScreenLayout, MainStoryAndFreePlayMenus) {
    start([] { return std::make_shared<MainMenuState>(); });
    run(2);
    {
        auto& menu = screen<MainMenuState>();
        expectLaidOut(readable(menu), "main menu");
        for (int i = 0; i < 4; ++i) {
            menu.changeItem(1);
            run(0.1);
            // All items are measured after each move, not just the selected one, since losing the
            // selection may change an item's frame as well.
            for (const auto& item : menu.menuItems->members)
                expectInside(spriteInk(*item, "menu item " + std::to_string(item->ID)));
        }
        shot("main_menu");
    }

    FlxG::switchState(std::make_shared<StoryMenuState>());
    run(2);
    {
        auto& story = screen<StoryMenuState>();
        for (int week = 0; week < 2; ++week) {
            for (int press : {0, 1, 1}) {
                story.changeDifficulty(press);
                run(0.6);
                const std::string where = "week " + std::to_string(week) + " difficulty " +
                                          std::to_string(story.curDifficulty);
                std::vector<Box> boxes = readable(story);
                // Counted before the pictures are added below. collectReadable() gathers only
                // texts and letter rows, so sprites such as the arrows and the week title have to
                // be pushed by hand.
                EXPECT_EQ(boxes.size(), 3u) << where;
                auto& title = story.grpWeekText->members[static_cast<size_t>(week)];
                boxes.push_back(spriteInk(*title->week, "week title"));
                // spriteInk() does not look at visibility, so hidden selectors would otherwise be
                // checked as if the player saw them.
                if (story.difficultySelectors->visible) {
                    boxes.push_back(spriteInk(*story.leftArrow, "left arrow"));
                    boxes.push_back(spriteInk(*story.sprDifficulty, "difficulty"));
                    boxes.push_back(spriteInk(*story.rightArrow, "right arrow"));
                }
                expectLaidOut(boxes, where);
                shot("story_week" + std::to_string(week) + "_difficulty" + std::to_string(story.curDifficulty));
            }
            story.changeWeek(1);
            story.changeWeekCheck();
        }
    }

    FlxG::switchState(std::make_shared<FreeplayState>());
    run(2);
    {
        auto& free = screen<FreeplayState>();
        // The box behind the best score: (scoreText x - 6, 0), 66 high.
        const double boxBottom = 66;
        for (int step = 0; step < 3; ++step) {
            if (step == 1) free.changeDiff(1);
            if (step == 2) {
                free.changeSelection(1);
                // Eight digits make a wide score line. The value is set before the one-second run
                // so that the text has time to take it up.
                free.intendedScore = 99999999;
            }
            run(1);
            const std::string where = "free play, " + free.diffText->text() + " " + free.scoreText->text();
            // The last argument lets song rows lie wholly outside the view, as rows far from the
            // selection do. A row cut by the edge still fails, and so does any text that leaves
            // the area.
            expectLaidOut(readable(free), where, true);
            for (const Box& b : {textInk(*free.scoreText, "best score"), textInk(*free.diffText, "difficulty")})
                EXPECT_LE(b.y1, boxBottom) << b << " hangs below its box (" << where << ")";
            shot("free_play_" + std::to_string(step));
        }
    }
}

struct HudCase {
    double health;
    bool downscroll;
};

class PlayHudLayout : public ScreenLayout, public ::testing::WithParamInterface<HudCase> {};

// Checks the HUD at one health value and scroll direction, then calls for a judgement and checks
// its pieces against each other.
TEST_P(PlayHudLayout, ScoreLineIconsAndJudgementStayApart) {
    const HudCase c = GetParam();
    PlayState& play = startSong(c.downscroll);
    play.health = c.health;
    // The longest score line a song is likely to show.
    play.songScore = 1234560;
    PlayState::misses = 123;
    play.accuracy = 96.78;
    // The fields above are written straight into the play screen, so the HUD needs these two steps
    // to show them.
    run(2 * FRAME);

    const Box score = textInk(*play.scoreTxt, "score line");
    const Box mark = textInk(*play.vellEngineWatermark, "watermark");
    expectInside(score);
    expectInside(mark);
    expectApart(score, mark);
    for (const auto& icon : {play.iconP1, play.iconP2}) {
        const Box head = spriteInk(*icon, icon == play.iconP1 ? "player icon" : "opponent icon");
        expectInside(head);
        expectApart(head, score);
        expectApart(head, mark);
    }

    // A judgement with a three-digit combo: the rating, the digits and the timing text.
    play.combo = 123;
    // The note's time lies 12.5 behind the song position, so the hit is slightly off and not dead
    // on.
    auto note = std::make_shared<Note>(Conductor::songPosition - 12.5, 0);
    note->rating = "sick";
    note->mustPress = true;
    play.popUpScore(note);
    // Measured at once and again 30 steps later, because pieces that start apart may still drift
    // into each other.
    for (double later : {0.0, 0.25}) {
        if (later > 0) run(later);
        std::vector<Box> pieces;
        for (const auto& member : play.members) {
            // The judgement's sprites have no handle of their own, so they are found among the
            // members by the path of their image. Renaming those images breaks the search, which
            // shows as a wrong count below.
            auto* sprite = dynamic_cast<FlxSprite*>(member.get());
            if (!sprite || !sprite->exists || !sprite->graphic()) continue;
            const std::string& key = sprite->graphic()->key;
            if (key.ends_with("/sick.png")) pieces.push_back(spriteInk(*sprite, "rating"));
            else if (key.find("/num") != std::string::npos) pieces.push_back(spriteInk(*sprite, "digit"));
        }
        // Combo 123 gives three digits, and the rating makes four. The count also guards the
        // overlap check, which would pass on an empty list.
        ASSERT_EQ(pieces.size(), 4u) << "rating and three digits";
        ASSERT_TRUE(play.currentTimingShown);
        pieces.push_back(textInk(*play.currentTimingShown, "timing"));
        expectLaidOut(pieces, "judgement " + std::to_string(later) + " s after the hit");
    }
    std::string name = "play_health" + std::to_string(static_cast<int>(c.health * 10)) + (c.downscroll ? "_down" : "_up");
    shot(name);
}

INSTANTIATE_TEST_SUITE_P(HealthAndScroll, PlayHudLayout,
                         ::testing::Values(HudCase{0.1, false}, HudCase{1, false}, HudCase{2, false},
                                           HudCase{0.1, true}, HudCase{1, true}, HudCase{2, true}),
                         [](const auto& info) {
                             // GoogleTest wants unique names of letters, digits and underscores,
                             // so the health is multiplied by ten to lose its decimal point: 0.1
                             // becomes "health1Up" and 2 becomes "health20Up".
                             return "health" + std::to_string(static_cast<int>(info.param.health * 10)) +
                                    (info.param.downscroll ? "Down" : "Up");
                         });

TEST_F(ScreenLayout, PauseAlternatePauseAndGameOver) {
    PlayState& play = startSong(false);
    // The pause is put together by hand: the song is marked as paused and kept from updating
    // underneath before the overlay opens.
    play.paused = true;
    play.persistentUpdate = false;
    play.openSubState(std::make_shared<PauseSubState>(0, 0));
    run(1.5);
    auto* pause = dynamic_cast<PauseSubState*>(play.subState.get());
    ASSERT_NE(pause, nullptr);
    // Only the overlay is read: the song behind it is dimmed.
    for (int select = 0; select < 3; ++select) {
        if (select > 0) pause->changeSelection(1);
        run(1);
        auto boxes = readable(*pause);
        EXPECT_EQ(boxes.size(), 6u) << "song, difficulty, offset line and three rows";
        expectLaidOut(boxes, "pause with row " + std::to_string(select) + " selected", true);
        shot("pause_" + std::to_string(select));
    }

    FlxG::switchState(std::make_shared<GitarooPause>());
    run(1);
    {
        auto& alt = screen<GitarooPause>();
        expectLaidOut(readable(alt), "alternate pause");
        // The buttons are pictures, which readable() does not collect, so they get a check of
        // their own.
        expectLaidOut({spriteInk(*alt.replayButton, "replay"), spriteInk(*alt.cancelButton, "cancel")},
                      "alternate pause buttons");
        shot("alternate_pause");
    }

    // Starts a whole new game and lets go of the old one, so play, pause and every other reference
    // taken above must not be used from here on.
    PlayState& again = startSong(false);
    again.health = 0;
    run(2);
    ASSERT_NE(dynamic_cast<GameOverSubstate*>(again.subState.get()), nullptr);
    expectLaidOut(readable(*again.subState), "game over");
    shot("game_over");
}

// Every singer of every pack song, in each of its animations' frames (the death ones play on
// their own screen), stands wholly in view and clear of the strum arrows: with the camera on
// either singer, at the stage's zoom and a tenth closer (the beats zoom in).
class CharactersInView : public ScreenLayout, public ::testing::WithParamInterface<std::string> {};

// The drawn pixels of every frame of a singer's animations (the death ones play on their own
// screen), as the camera shows them now.
Box everyPose(Character& singer, const std::string& name) {
    // Starts inside out, so the first drawn frame sets all four edges and later ones can only
    // widen them.
    Box all{1e9, 1e9, -1e9, -1e9, name};
    const content::RosterEntry* entry = content::findCharacter(singer.curCharacter);
    if (!entry) return Box{0, 0, 0, 0, name};
    // Remembered because the loop leaves the singer in the last pose it tried; the animation is
    // played again from its start before returning.
    const std::string was = singer.curAnimName();
    for (const content::RosterAnimation& a : entry->animations) {
        const std::string anim(a.name);
        // rfind with position 0 tests for a prefix, so any name that begins with "death" is
        // skipped along with "firstDeath".
        if (anim == "firstDeath" || anim.rfind("death", 0) == 0) continue;
        const FlxAnimation* animation = singer.animation.getByName(anim);
        if (!animation) continue;
        for (int frame = 0; frame < animation->numFrames(); ++frame) {
            // Forces the animation to restart at the given frame, so each pose can be measured
            // without stepping the game.
            singer.playAnim(anim, true, false, frame);
            const Box b = spriteInk(singer, name);
            // An empty box sits at the screen's corner and would stretch the union towards it.
            if (b.empty()) continue;
            all.x0 = std::min(all.x0, b.x0);
            all.y0 = std::min(all.y0, b.y0);
            all.x1 = std::max(all.x1, b.x1);
            all.y1 = std::max(all.y1, b.y1);
        }
    }
    singer.playAnim(was, true);
    // If nothing was drawn the edges are still inside out. An empty box is returned instead, which
    // the caller's ASSERT turns into a failure.
    return all.x1 < all.x0 ? Box{0, 0, 0, 0, name} : all;
}

TEST_P(CharactersInView, OnTheirStageWithTheCameraOnEitherSinger) {
    PlayState& play = startSong(false, GetParam());
    ASSERT_TRUE(play.stage && play.dad && play.gf && play.boyfriend);
    std::vector<Box> arrows;
    // Measured once, before the camera is moved. That holds only as long as the arrows are shown
    // by another camera than the one changed below.
    play.strumLineNotes->forEachAlive([&](const std::shared_ptr<FlxSprite>& arrow) {
        arrows.push_back(spriteInk(*arrow, "strum arrow"));
    });
    ASSERT_EQ(arrows.size(), 8u);

    // A floating opponent is checked at both ends of its drift (its tween stopped there).
    std::vector<FlxPoint> opponentAt{{play.dad->x, play.dad->y}};
    if (const content::OpponentFloat& drift = play.stage->opponentFloat; drift.floats) {
        // A running tween would pull the opponent away from the positions set below.
        FlxTween::cancelTweensOf(play.dad.get());
        opponentAt = {{drift.from.x, drift.from.y}, {drift.to.x, drift.to.y}};
    }
    FlxCamera& camera = *FlxG::camera;
    const double restingZoom = camera.zoom;
    for (const FlxPoint& at : opponentAt) {
        // Comes before the midpoint is taken, since the camera's aim is worked out from where the
        // opponent stands.
        play.dad->setPosition(at.x, at.y);
        // Where the camera looks on each singer's turns.
        const FlxPoint opponentMid = play.dad->getMidpoint();
        // Each axis has a default that the placement may replace by itself. With a midpoint of
        // (400, 500) the aim is (550, 400); a placement that sets only x, to 40, makes it (440,
        // 400).
        FlxPoint onOpponent{opponentMid.x + 150, opponentMid.y - 100};
        if (const content::OpponentPlacement* placement = content::findOpponentPlacement(play.dad->curCharacter)) {
            if (placement->turnAim.setX) onOpponent.x = opponentMid.x + placement->turnAim.x;
            if (placement->turnAim.setY) onOpponent.y = opponentMid.y + placement->turnAim.y;
        }
        const FlxPoint playerMid = play.boyfriend->getMidpoint();
        FlxPoint onPlayer{playerMid.x - 100, playerMid.y - 100};
        if (play.stage->playerAim.setX) onPlayer.x = playerMid.x + play.stage->playerAim.x;
        if (play.stage->playerAim.setY) onPlayer.y = playerMid.y + play.stage->playerAim.y;

        // Two targets at two zooms make four views for each opponent position, so a floating
        // opponent is checked in eight.
        for (const auto& [turn, target] : {std::pair{"opponent's turn", onOpponent}, std::pair{"player's turn", onPlayer}}) {
            for (const double zoom : {play.defaultCamZoom, play.defaultCamZoom * 1.1}) {
                camera.zoom = zoom;
                // Moves the view at once, without a step. toScreen() zooms about the middle of the
                // view, so the target stays centred at both zooms while singers far from it are
                // pushed outwards.
                camera.focusOn(target);
                // The cast gives the list one element type, as the boyfriend is held by a pointer
                // to a derived class.
                for (Character* singer : {play.dad.get(), play.gf.get(), static_cast<Character*>(play.boyfriend.get())}) {
                    // The girlfriend is hidden where the opponent takes her place.
                    if (!singer->visible) continue;
                    const Box drawn = everyPose(*singer, singer->curCharacter + " (" + turn + ", zoom " +
                                                             std::to_string(zoom) + ")");
                    ASSERT_FALSE(drawn.empty()) << drawn;
                    expectInside(drawn);
                    for (const Box& arrow : arrows) expectApart(drawn, arrow);
                }
            }
        }
    }
    // Puts zoom and focus back so that the screenshot shows the stage as it is played, not the
    // last view tested.
    camera.zoom = restingZoom;
    camera.focusOn(play.camFollow->getPosition());
    shot("stage_" + lowerCase(GetParam()));
}

// Runs while GoogleTest registers the tests, before any environment or fixture is set up, so it
// may use only the content tables. The fallback song is added because it belongs to no week's
// list.
std::vector<std::string> packSongs() {
    std::vector<std::string> songs;
    for (const content::Week& week : content::weeks())
        for (const content::WeekSong& song : week.songs) songs.emplace_back(song.name);
    songs.emplace_back(content::fallbackSong().name);
    return songs;
}

// The song's name becomes the test's name, so names must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(PackSongs, CharactersInView, ::testing::ValuesIn(packSongs()),
                         [](const auto& info) { return info.param; });

} // namespace
