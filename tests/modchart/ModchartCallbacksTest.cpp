/*
 * Calls the modchart functions from Lua chunks in a running song and checks what they did to the
 * sprites, notes and cameras of its PlayState. The fixture starts the song, which opens the shared
 * PlayState::lua that the helpers run their chunks on, so no helper may be used before that.
 * Expressions are read back through the Lua global result, which each read overwrites. Game time
 * moves just when the runner steps, so notes spawn and tweens advance at moments the test chooses.
 */
#include "ModchartSupport.h"

#include "Boyfriend.h"
#include "Character.h"
#include "display/BitmapData.h"
#include "display/FlxCamera.h"

using namespace modcharttest;
using flixel::FlxG;
using flixel::FlxSprite;

namespace {

// Runs a chunk on the open state: "" when it ran, else its error.
std::string lua(const std::string& chunk) {
    lua_State* L = PlayState::lua;
    const int top = lua_gettop(L);
    std::string error;
    if (luaL_dostring(L, chunk.c_str()) != 0) error = lua_tostring(L, -1);
    lua_settop(L, top);
    return error;
}

double number(const std::string& expression) {
    EXPECT_EQ(lua("result = " + expression), "") << expression;
    return globalNumber("result");
}

bool truth(const std::string& expression) {
    EXPECT_EQ(lua("result = " + expression), "") << expression;
    // The type has to be read first, because number then stores 1 or 0 in the same global. A nil
    // or a number also gives false here, so a false answer does not prove that the call returned a
    // boolean.
    return globalType("result") == LUA_TBOOLEAN && number("result and 1 or 0") == 1;
}

bool isMember(const PlayState& play, const std::shared_ptr<flixel::FlxBasic>& object) {
    // Compares pointers, so two sprites made from the same image count as different objects.
    return std::find(play.members.begin(), play.members.end(), object) != play.members.end();
}

// A story-mode song (the strums skip their intro tween) with images in its data folder.
class Callbacks : public ::testing::Test {
protected:
    void SetUp() override {
        PlayRunner::Options options;
        options.prepare = [] {
            PlayState::isStoryMode = true;
            PlayState::storyPlaylist = {"Scripted"};
        };
        startScripted(runner, scriptedChart(), "", options);
        ASSERT_NE(PlayState::lua, nullptr);
        const fs::path folder = "assets/data/scripted";
        // Each image has an opaque colour of its own, so a single pixel tells which file a sprite
        // was made from.
        writePng(folder, "huge", 2560, 1440, 0xFFFF0000);
        writePng(folder, "tall", 1000, 2000, 0xFF00FF00);
        writePng(folder, "small", 640, 360, 0xFF0000FF);
        writePng(folder, "bg/sky", 640, 360, 0xFFFFFF00);
    }
    PlayState& play() { return runner.playState(); }
    // at throws for an id that was not made, so a test fails there and does not go on with a null
    // sprite.
    std::shared_ptr<FlxSprite> sprite(const std::string& id) { return PlayState::luaSprites.at(id); }
    void seconds(double s) {
        // Counts 120 steps to the second. Adding 0.5 rounds to the nearest step: 0.5 s gives 60.5,
        // cut to 60.
        for (int i = 0; i < static_cast<int>(s * 120 + 0.5); ++i) runner.step();
    }

    // Notes spawn 3.5 s ahead: at 200 ms the first five are out and none has been played.
    void spawnFirstNotes() {
        // With 3500 ms of lead, notes up to 3700 ms are out at this point, which takes in the
        // fifth at 3600. The first is due at 600, hence the limit checked next.
        playUntil(runner, 200);
        ASSERT_LT(Conductor::songPosition, 600);
    }

    PlayRunner runner;
};

} // namespace

TEST_F(Callbacks, MakeSpriteFitsItsImageIntoTheGameArea) {
    struct Case {
        const char* image;
        int width;
        int height;
        uint32_t color;
    };
    // A larger image shrinks by the smaller of 1280 / width and 720 / height, which keeps its
    // proportions. For 1000x2000 these are 1.28 and 0.36, so it becomes 360x720. An image that
    // already fits is not enlarged.
    const Case cases[] = {
        {"huge", 1280, 720, 0xFFFF0000},
        {"tall", 360, 720, 0xFF00FF00},
        {"small", 640, 360, 0xFF0000FF},
        {"bg/sky", 640, 360, 0xFFFFFF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        const std::string id = std::string("id-") + c.image;
        EXPECT_EQ(lua("assert(makeSprite('" + std::string(c.image) + "', '" + id + "', false) == '" + id + "')"), "");
        const auto made = sprite(id);
        EXPECT_DOUBLE_EQ(made->x, 0);
        EXPECT_DOUBLE_EQ(made->y, 0);
        EXPECT_DOUBLE_EQ(made->width, c.width);
        EXPECT_DOUBLE_EQ(made->height, c.height);
        ASSERT_NE(made->pixels(), nullptr);
        // The bitmap itself has the new size, so the image was redrawn smaller and not merely
        // shown at a smaller scale.
        EXPECT_EQ(made->pixels()->width(), c.width);
        EXPECT_EQ(made->pixels()->getPixel32(c.width / 2, c.height / 2), c.color);
        // Last in the draw list, on the game camera.
        EXPECT_EQ(play().members.back(), made);
        EXPECT_TRUE(made->cameras.empty());
        // A sprite with no cameras of its own is drawn by the default ones, so this check
        // completes the one above.
        EXPECT_EQ(flixel::FlxCamera::defaultCameras.front(), play().camGame);
    }
    // Two sprites of the same size never share a bitmap.
    EXPECT_NE(sprite("id-small")->pixels(), sprite("id-bg/sky")->pixels());
}

TEST_F(Callbacks, DrawBehindReaddsTheCharactersAfterTheSprite) {
    const size_t before = play().members.size();
    EXPECT_EQ(lua("makeSprite('small', 'back', true)"), "");
    const auto& m = play().members;
    // One more member and not four: the characters are moved within the list, not added to it
    // again.
    ASSERT_EQ(m.size(), before + 1);
    const std::vector<std::shared_ptr<flixel::FlxBasic>> tail(m.end() - 4, m.end());
    const std::vector<std::shared_ptr<flixel::FlxBasic>> expected = {sprite("back"), play().gf, play().boyfriend,
                                                                     play().dad};
    // Members are drawn in list order, so the sprite ends up beneath all three characters.
    EXPECT_EQ(tail, expected);
}

TEST_F(Callbacks, AReusedIdKeepsBothSpritesShown) {
    EXPECT_EQ(lua("makeSprite('small', 'same', false)"), "");
    const auto first = sprite("same");
    EXPECT_EQ(lua("makeSprite('small', 'same', false)"), "");
    const auto second = sprite("same");
    EXPECT_NE(first, second);
    EXPECT_TRUE(isMember(play(), first));
    EXPECT_TRUE(isMember(play(), second));

    // The id now leads to the second sprite, so that is the one taken off the screen. The first
    // has no id left and stays in the draw list.
    EXPECT_TRUE(truth("destroySprite('same')"));
    EXPECT_TRUE(isMember(play(), first));
    EXPECT_FALSE(isMember(play(), second));
    // The map keeps its entry.
    EXPECT_EQ(sprite("same"), second);
    // An unknown id raises no error, since truth also expects the chunk to run cleanly.
    EXPECT_FALSE(truth("destroySprite('nope')"));
}

TEST_F(Callbacks, ActorsResolveByName) {
    const auto& strums = play().strumLineNotes->members;
    EXPECT_EQ(lua("makeSprite('small', 'mine', false)"), "");
    struct Case {
        const char* call;
        // A function and not a value, so that the field is read after the call has changed it.
        std::function<double()> read;
        double expected;
    };
    // Text that is no known name is read as a strum index from its leading number, hex included,
    // so '0x5' is 5 and '7 apples' is 7. Positions lose their fraction toward zero (7.9 to 7, -3.9
    // to -3), while alpha keeps its 0.25.
    const Case cases[] = {
        {"setActorX(100, '4')", [&] { return strums[4]->x; }, 100},
        {"setActorX(120, 4)", [&] { return strums[4]->x; }, 120},
        {"setActorX(7.9, 'dad')", [&] { return play().dad->x; }, 7},
        {"setActorY(-3.9, 'boyfriend')", [&] { return play().boyfriend->y; }, -3},
        {"setActorAlpha(0.25, 'girlfriend')", [&] { return static_cast<double>(play().gf->alpha); }, 0.25},
        {"setActorY(33, 'mine')", [&] { return sprite("mine")->y; }, 33},
        {"setActorX(5, '0x5')", [&] { return strums[5]->x; }, 5},
        {"setActorX(6, '7 apples')", [&] { return strums[7]->x; }, 6},
        // A name that matches nothing and holds no number is strum 0.
        {"setActorX(9, 'nosuch')", [&] { return strums[0]->x; }, 9},
        {"setActorX(11, nil)", [&] { return strums[0]->x; }, 11},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lua(c.call), "") << c.call;
        EXPECT_DOUBLE_EQ(c.read(), c.expected) << c.call;
    }

    EXPECT_EQ(lua("setActorAngle(45.9, 'dad')"), "");
    EXPECT_DOUBLE_EQ(number("getActorAngle('dad')"), 45);
    // The rows above act on the same song, so strum 4 still has the 120 of the second row and not
    // the 100 of the first.
    EXPECT_DOUBLE_EQ(number("getActorX('4')"), 120);
    EXPECT_DOUBLE_EQ(number("getActorY('mine')"), 33);
    EXPECT_DOUBLE_EQ(number("getActorAlpha('girlfriend')"), 0.25);
    EXPECT_DOUBLE_EQ(number("getActorHeight('mine')"), 360);

    // Both calls scale from the unchanged hitbox width.
    const double width = play().gf->width;
    EXPECT_EQ(lua("setActorScale(2, 'girlfriend')"), "");
    const double once = play().gf->scale.x;
    EXPECT_EQ(lua("setActorScale(2, 'girlfriend')"), "");
    EXPECT_DOUBLE_EQ(play().gf->scale.x, once);
    EXPECT_DOUBLE_EQ(play().gf->width, width);
    EXPECT_DOUBLE_EQ(number("getActorWidth('girlfriend')"), width);
    // The drawn width is the hitbox width times the factor, cut to a whole number: 150.3 times 2
    // would give 300. The scale is that width divided by the frame width, hence the small
    // tolerance.
    EXPECT_NEAR(play().gf->frameWidth() * once, std::trunc(width * 2), 1e-9);
}

TEST_F(Callbacks, RenderedNotesAreReadByIndex) {
    EXPECT_DOUBLE_EQ(number("getRenderedNotes()"), 0);
    EXPECT_FALSE(truth("anyNotes()"));
    spawnFirstNotes();
    const auto& notes = play().notes->members;
    ASSERT_EQ(number("getRenderedNotes()"), static_cast<double>(notes.size()));
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_TRUE(truth("anyNotes()"));
    for (size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(i);
        const Note& n = *notes[i];
        const std::string id = std::to_string(i);
        EXPECT_DOUBLE_EQ(number("getRenderedNoteX(" + id + ")"), n.x);
        EXPECT_DOUBLE_EQ(number("getRenderedNoteY(" + id + ")"), n.y);
        EXPECT_DOUBLE_EQ(number("getRenderedNoteType(" + id + ")"), n.noteData);
        // Despite its name the call tells whose note it is, not whether it has been hit: it
        // returns mustPress.
        EXPECT_EQ(truth("getRenderedNoteHit(" + id + ")"), n.mustPress);
        EXPECT_EQ(truth("isSustain(" + id + ")"), n.isSustainNote);
        EXPECT_DOUBLE_EQ(number("getRenderedNoteStrumtime(" + id + ")"), n.strumTime);
        EXPECT_DOUBLE_EQ(number("getRenderedNoteScaleX(" + id + ")"), n.scale.x);
        EXPECT_DOUBLE_EQ(number("getRenderedNoteWidth(" + id + ")"), n.width);
        // noteData counts within one side. The opponent's strums come first in strumLineNotes, so
        // it can index that list directly, but a player's note has to look in playerStrums.
        const auto& side = n.mustPress ? play().playerStrums->members : play().strumLineNotes->members;
        EXPECT_DOUBLE_EQ(number("getRenderedNoteCalcX(" + id + ")"), side[static_cast<size_t>(n.noteData)]->x);
        EXPECT_DOUBLE_EQ(number("getRenderedNoteParentX(" + id + ")"), n.prevNote->x);
    }
    // The chart's first note is its own parent; the opponent's notes are not the player's.
    ASSERT_DOUBLE_EQ(notes[0]->strumTime, 600);
    EXPECT_DOUBLE_EQ(number("getRenderedNoteParentX(0)"), number("getRenderedNoteX(0)"));
    EXPECT_DOUBLE_EQ(number("getRenderedNoteParentY(0)"), number("getRenderedNoteY(0)"));
    EXPECT_FALSE(truth("isParentSustain(0)"));
    EXPECT_FALSE(truth("getRenderedNoteHit(0)"));
    ASSERT_DOUBLE_EQ(notes[4]->strumTime, 3600);
    EXPECT_TRUE(truth("getRenderedNoteHit(4)"));
    // The type is the column within the player's own side; it is not offset by the opponent's
    // strums.
    EXPECT_DOUBLE_EQ(number("getRenderedNoteType(4)"), 1);
}

TEST_F(Callbacks, AFadedNoteStopsScrollingButIsStillJudged) {
    spawnFirstNotes();
    // Holding a shared pointer keeps the note readable after the song has dropped it from the
    // list.
    const std::shared_ptr<Note> note = play().notes->members[3];
    ASSERT_DOUBLE_EQ(note->strumTime, 3000);
    ASSERT_TRUE(note->mustPress);
    // The setters take the new value first and the note index last.
    EXPECT_EQ(lua("setRenderedNoteAlpha(0.5, 3)"), "");
    EXPECT_TRUE(note->modifiedByLua);
    const double y = note->y;
    const int missesBefore = PlayState::misses;
    bool stayed = true;
    // Runs until the note leaves the list. The time limit keeps the loop from running on if it
    // does not, and the check after the loop tells the two endings apart.
    while (std::find(play().notes->members.begin(), play().notes->members.end(), note) != play().notes->members.end() &&
           Conductor::songPosition < 4000) {
        runner.step();
        // (A note that is too late dims itself.)
        stayed = stayed && note->y == y && (note->tooLate || static_cast<double>(note->alpha) == 0.5);
    }
    EXPECT_TRUE(stayed);
    EXPECT_LT(Conductor::songPosition, 4000);
    // The note was not simply removed: nobody pressed it, so it counted as a miss although its
    // position had stood still.
    EXPECT_GT(PlayState::misses, missesBefore);
}

TEST_F(Callbacks, NoteSettersMarkTheNote) {
    spawnFirstNotes();
    const auto& notes = play().notes->members;
    const double width = notes[0]->width;
    EXPECT_EQ(lua("setRenderedNoteScale(20, 0, 0)"), "");
    EXPECT_TRUE(notes[0]->modifiedByLua);
    // The 20 is a width in pixels, not a factor: the scale becomes 20 divided by the frame width,
    // and the height follows with the same scale. The hitbox keeps its old width.
    EXPECT_DOUBLE_EQ(notes[0]->frameWidth() * notes[0]->scale.x, 20);
    EXPECT_DOUBLE_EQ(notes[0]->scale.y, notes[0]->scale.x);
    EXPECT_DOUBLE_EQ(notes[0]->width, width);

    EXPECT_EQ(lua("setRenderedNotePos(100, 200, 1) setRenderedNoteAngle(30, 2)"), "");
    EXPECT_TRUE(notes[1]->modifiedByLua);
    EXPECT_DOUBLE_EQ(notes[1]->x, 100);
    EXPECT_DOUBLE_EQ(notes[1]->y, 200);
    EXPECT_TRUE(notes[2]->modifiedByLua);
    EXPECT_DOUBLE_EQ(notes[2]->angle, 30);
    // Notes 0 to 2 were each set by a call above; this one was not, so the mark stays with the
    // notes that were named.
    EXPECT_FALSE(notes[3]->modifiedByLua);
}

TEST_F(Callbacks, CamerasTakeWholeNumbers) {
    struct Case {
        const char* call;
        std::function<double()> read;
        double expected;
    };
    auto& hud = *play().camHUD;
    // Zooms and positions are cut to whole numbers, but the angle keeps its fraction. A zoom of
    // 0.9 or 0.5 is cut to 0, and a camera given 0 takes its default zoom. The position rows
    // repeat a call because each row reads one coordinate.
    const Case cases[] = {
        {"setCamZoom(2)", [] { return static_cast<double>(FlxG::camera->zoom); }, 2},
        {"setCamZoom(1.5)", [] { return static_cast<double>(FlxG::camera->zoom); }, 1},
        {"setCamZoom(0.9)", [] { return static_cast<double>(FlxG::camera->zoom); }, flixel::FlxCamera::defaultZoom},
        {"setHudZoom(0.5)", [&] { return static_cast<double>(hud.zoom); }, 1},
        {"setHudPosition(20.9, -5.9)", [&] { return hud.x; }, 20},
        {"setHudPosition(20.9, -5.9)", [&] { return hud.y; }, -5},
        {"setCamPosition(3.7, 4.2)", [] { return FlxG::camera->y; }, 4},
        {"setHudAngle(12.5)", [&] { return hud.angle; }, 12.5},
    };
    for (const Case& c : cases) {
        // The comparison holds for a nil result and for no result at all.
        EXPECT_EQ(lua(std::string("assert(") + c.call + " == nil)"), "") << c.call;
        EXPECT_DOUBLE_EQ(c.read(), c.expected) << c.call;
    }
    EXPECT_DOUBLE_EQ(number("getHudX()"), 20);
    EXPECT_DOUBLE_EQ(number("getHudY()"), -5);
    EXPECT_DOUBLE_EQ(number("getCameraX()"), 3);
    EXPECT_DOUBLE_EQ(number("getCameraY()"), 4);
}

TEST_F(Callbacks, TweensReachTheirTargetsAndCallTheirCompletion) {
    ASSERT_FALSE(play().camZooming);
    // Position targets and the angle of tweenAngle lose their fraction (10.8 to 10, 20.7 to 20),
    // while the camera zoom and the angle of tweenPosYAngle keep theirs. An empty name, a nil and
    // the name of a function that does not exist are all given as completions to show that none of
    // them disturbs the script.
    EXPECT_EQ(lua("done = {}\n"
                  "function finished(name) done[#done + 1] = name end\n"
                  "tweenCameraZoom(1.3, 0.5, 'finished')\n"
                  "tweenPos('dad', 300, 100, 1, 'finished')\n"
                  "tweenPos(3, 10.8, 20, 0.5, 'finished')\n"
                  "tweenAngle('boyfriend', 20.7, 0.25, '')\n"
                  "tweenPosYAngle('girlfriend', 15, 9.5, 0.25, nil)\n"
                  "tweenHudAngle(7, 0.25, 'neverDefined')\n"
                  "tweenFadeOut('girlfriend', 0.4, 2, nil)\n"),
              "");
    // Long enough for the tweens of 0.25 and 0.5 s, but only half of dad's, so dad is missing from
    // the list below.
    seconds(0.5);
    EXPECT_DOUBLE_EQ(FlxG::camera->zoom, 1.3);
    EXPECT_DOUBLE_EQ(play().strumLineNotes->members[3]->x, 10);
    EXPECT_DOUBLE_EQ(play().boyfriend->angle, 20);
    EXPECT_DOUBLE_EQ(play().gf->y, 15);
    EXPECT_DOUBLE_EQ(play().gf->angle, 9.5);
    EXPECT_DOUBLE_EQ(play().camHUD->angle, 7);
    // A completion receives the actor's id as text, or 'camera' for the zoom. Both tweens last 0.5
    // s and report in the order they were started.
    EXPECT_EQ(globalList("done"), (std::vector<std::string>{"camera", "3"}));
    seconds(0.5);
    EXPECT_DOUBLE_EQ(play().dad->x, 300);
    EXPECT_DOUBLE_EQ(play().dad->y, 100);
    EXPECT_EQ(globalList("done"), (std::vector<std::string>{"camera", "3", "dad"}));
    // A fade target is a whole number: 0.4 fades to 0.
    seconds(1);
    EXPECT_DOUBLE_EQ(static_cast<double>(play().gf->alpha), 0);
    // The completion named neverDefined has come due by now, and it neither raised an alert nor
    // closed the script.
    EXPECT_TRUE(alerts(runner).empty());
    EXPECT_TRUE(play().modchart->isOpen());
}

// An image that cannot be used is the script's error; nothing is made, stored or shown.
TEST_F(Callbacks, AnUnusableImageMakesNothing) {
    writePng("assets/data/scripted", "wide", 16385, 1, 0xFFFFFFFF);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the image is read.
    std::ofstream("assets/data/scripted/junk.png") << "not a picture";
    const size_t members = play().members.size();
    struct Case {
        const char* image;
        // An empty reason is found in any text, so for those two cases the check rests on the
        // start of the message alone.
        const char* reason;
    };
    for (const Case& c : {Case{"wide", "image size 16385x1 out of range"}, Case{"junk", ""}, Case{"nothing", ""}}) {
        const std::string error = lua(std::string("makeSprite('") + c.image + "', 'unusable', true)");
        const std::string file = (fs::current_path() / "assets/data/scripted" / c.image).string() + ".png";
        EXPECT_TRUE(error.starts_with("makeSprite: cannot read " + file + ": ")) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_EQ(PlayState::luaSprites.count("unusable"), 0u);
    // The calls asked for drawing behind the characters, so an equal count also shows that no
    // character was taken out before the image failed.
    EXPECT_EQ(play().members.size(), members);
}
