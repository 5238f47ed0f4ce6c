/*
 * Exercises the layer around the game: the entry guard, the application and its exit event,
 * addresses to open, stage pacing, the display list, key translation, the window icon and the
 * headless event queue. Many cases run on HeadlessPlatform, whose message boxes, opened URLs,
 * vertices and clock can be read back. FlxG::platform and the children of Lib::current are global,
 * so the tests that change them directly put them back before they end.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "app/Application.h"
#include "app/Bitmap.h"
#include "app/EntryGuard.h"
#include "app/FlxG.h"
#include "app/Lib.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/WindowIcon.h"

using namespace flixel;

namespace {

// The first run returns normally, so its 3 comes through and the title stays empty: no box without
// an error. A std::exception supplies its what() as the text. A thrown nullptr is not a
// std::exception, yet it must be caught as well and shown as "null".
TEST(EntryGuard, AnEscapingErrorShowsTheBoxAndGivesMinusOne) {
    std::string title, text;
    auto record = [&](const std::string& t, const std::string& m) {
        title = t;
        text = m;
    };
    EXPECT_EQ(EntryGuard::run([] { return 3; }, record), 3);
    EXPECT_TRUE(title.empty());
    EXPECT_EQ(EntryGuard::run([]() -> int { throw std::runtime_error("Missing library: week9"); }, record), -1);
    EXPECT_EQ(title, "Error");
    EXPECT_EQ(text, "Missing library: week9");
    EXPECT_EQ(EntryGuard::run([]() -> int { throw nullptr; }, record), -1);
    EXPECT_EQ(text, "null");
}

TEST(Application, ExecRunsTheGameAndDispatchesExit) {
    Application app;
    ASSERT_EQ(Application::current(), &app);
    EXPECT_TRUE(app.createWindow(WindowAttributes{}));
    // The cast is unchecked: it holds only while Application creates a HeadlessPlatform in this
    // test program.
    auto* platform = static_cast<HeadlessPlatform*>(&app.platform());
    // Starts away from the expected 0, so the check below cannot pass if onExit never fires.
    int exitSeen = -100;
    app.onExit.add([&](int code) { exitSeen = code; });
    auto game = std::make_shared<FlxGame>(1280, 720, [] { return std::make_shared<FlxState>(); }, -1, 120, 120);
    Lib::current->addChild(game);
    // Reaching the stage started the game.
    EXPECT_TRUE(game->started());
    // Queued before exec, since nothing else in this test would end the loop.
    platform->pushQuit();
    EXPECT_EQ(app.exec(), 0);
    EXPECT_EQ(exitSeen, 0);
    Lib::current->removeChild(game);
}

TEST(Application, AlertIsRecordedHeadless) {
    Application app;
    app.createWindow(WindowAttributes{});
    // The text comes first and the title second. Both are strings, so a swap would compile; the
    // two checks below catch it.
    app.window()->alert("attempt to call a nil value", "Vell Engine Modcharts");
    auto* platform = static_cast<HeadlessPlatform*>(&app.platform());
    ASSERT_EQ(platform->messageBoxes.size(), 1u);
    EXPECT_EQ(platform->messageBoxes[0].title, "Vell Engine Modcharts");
    EXPECT_EQ(platform->messageBoxes[0].text, "attempt to call a nil value");
}

TEST(Application, StorageFolderIsCompanyThenFile) {
    Application app;
    app.meta["company"] = "tallowcat77";
    app.meta["file"] = "Cinder Hall HD";
    // Only the end of the path is compared, because what precedes it depends on the machine.
    const std::string dir = app.storageDirectory();
    EXPECT_TRUE(dir.ends_with("/tallowcat77/Cinder Hall HD/")) << dir;
}

TEST(OpenURL, PrefixesAndRefuses) {
    HeadlessGame headless;
    FlxG::openURL("a.b");
    FlxG::openURL("https://example.org/tip");
    FlxG::openURL("HTTP://example.org");
    FlxG::openURL("a.b\n; rm -rf ~");
    FlxG::openURL("");
    EXPECT_EQ(headless.platform.openedURLs,
              (std::vector<std::string>{"http://a.b", "https://example.org/tip", "HTTP://example.org"}));
}

// A headless platform that claims a window, for the frame-rate rules.
class WindowedHeadless : public HeadlessPlatform {
public:
    // The only change from HeadlessPlatform, so the two halves of the next test differ in this
    // answer alone.
    bool hasWindow() const override { return true; }
};

// Without a window a requested rate is dropped: frameRate reads 0 and the pacing stays as it was.
// With one, 240 is taken, and zero, negative, NaN and infinite rates then leave it at 240.
TEST(Stage, FrameRateNeedsAWindow) {
    HeadlessPlatform none;
    FlxG::platform = &none;
    Stage& stage = Lib::stage();
    const double before = stage.pacingRate();
    stage.setFrameRate(60);
    EXPECT_EQ(stage.frameRate(), 0);
    EXPECT_EQ(stage.pacingRate(), before);

    WindowedHeadless windowed;
    FlxG::platform = &windowed;
    stage.setFrameRate(240);
    EXPECT_EQ(stage.frameRate(), 240);
    for (double bad : {0.0, -5.0, std::nan(""), double(INFINITY)}) stage.setFrameRate(bad);
    EXPECT_EQ(stage.frameRate(), 240);
    // The stage is shared with other tests, so its old pace is restored while the platform still
    // claims a window; a moment later the call would be ignored. The pointer is then cleared
    // before the local platform goes out of scope.
    stage.setFrameRate(before);
    FlxG::platform = nullptr;
}

TEST(DisplayList, StageEventsAndDrawOrder) {
    HeadlessGame headless;
    headless.start([] { return std::make_shared<FlxState>(); });
    auto holder = std::make_shared<Sprite>();
    std::vector<std::string> seen;
    int handle = 0;
    // The listener captures handle by reference because its value is known only after
    // addEventListener returns; a copy would hold 0 and remove nothing.
    handle = holder->addEventListener(Event::ADDED_TO_STAGE, [&](Event& e) {
        seen.push_back(e.type);
        // A listener may take itself off while it runs.
        holder->removeEventListener(Event::ADDED_TO_STAGE, handle);
    });
    holder->addEventListener(Event::ENTER_FRAME, [&](Event& e) { seen.push_back(e.type); });
    EXPECT_EQ(holder->stage(), nullptr);
    Lib::current->addChild(holder);
    EXPECT_EQ(holder->stage(), &Lib::stage());
    EXPECT_FALSE(holder->hasEventListener(Event::ADDED_TO_STAGE));

    // Two bitmaps drawn over the game, in the order they were added.
    auto first = std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4));
    auto second = std::make_shared<Bitmap>(std::make_shared<BitmapData>(8, 8));
    second->x = 100;
    holder->addChild(first);
    holder->addChild(second);
    headless.game->step(1.0 / 120);
    EXPECT_EQ(seen, (std::vector<std::string>{"addedToStage", "enterFrame"}));
    // The game first on the stage, the bitmaps drawn after it.
    Lib::current->addChildAt(headless.game, 0);
    // Switched on before the step whose vertices are read below.
    headless.platform.nullRenderer.recordVertices = true;
    headless.game->step(1.0 / 120);
    const auto& calls = headless.platform.nullRenderer.calls();
    ASSERT_GE(calls.size(), 2u);
    const auto& verts = headless.platform.nullRenderer.vertices();
    const auto& last = calls[calls.size() - 1];
    const auto& before = calls[calls.size() - 2];
    // Each quad has four vertices, so firstQuad * 4 is a call's first corner and + 2 the opposite
    // one. The second bitmap starts at x 100 and is 8 wide, which gives 108.
    EXPECT_FLOAT_EQ(verts[before.firstQuad * 4].x, 0);
    EXPECT_FLOAT_EQ(verts[last.firstQuad * 4].x, 100);
    EXPECT_FLOAT_EQ(verts[last.firstQuad * 4 + 2].x, 108);

    Lib::current->removeChild(holder);
    Lib::current->removeChild(headless.game);
    // Only the holder was removed, yet its child loses the stage along with it.
    EXPECT_EQ(holder->stage(), nullptr);
    EXPECT_EQ(first->stage(), nullptr);
}

// The right shift, left control and right alt keys end up as keys that carry no side, while the
// keypad's 9 stays distinct from the one in the digit row. A key with no counterpart gives -1.
TEST(SdlPlatform, KeyCodesBecomeFlxKeys) {
    struct Case {
        int sdl;
        FlxKey key;
    } table[] = {
        {SDLK_a, FlxKey::A},       {SDLK_z, FlxKey::Z},         {SDLK_7, FlxKey::SEVEN},
        {SDLK_RETURN, FlxKey::ENTER}, {SDLK_ESCAPE, FlxKey::ESCAPE}, {SDLK_SPACE, FlxKey::SPACE},
        {SDLK_BACKSPACE, FlxKey::BACKSPACE}, {SDLK_LEFT, FlxKey::LEFT}, {SDLK_UP, FlxKey::UP},
        {SDLK_RIGHT, FlxKey::RIGHT}, {SDLK_DOWN, FlxKey::DOWN},     {SDLK_RSHIFT, FlxKey::SHIFT},
        {SDLK_LCTRL, FlxKey::CONTROL}, {SDLK_RALT, FlxKey::ALT},    {SDLK_TAB, FlxKey::TAB},
        {SDLK_F12, FlxKey::F12},   {SDLK_KP_9, FlxKey::NUMPADNINE}, {SDLK_MINUS, FlxKey::MINUS},
        {SDLK_EQUALS, FlxKey::PLUS},
    };
    for (const Case& c : table) EXPECT_EQ(SdlPlatform::translateKey(c.sdl), static_cast<int>(c.key)) << c.sdl;
    EXPECT_EQ(SdlPlatform::translateKey(SDLK_VOLUMEUP), -1);
}

TEST(WindowIcon, EverySizeIsDrawn) {
    for (int size : WindowIcon::SIZES) {
        auto px = WindowIcon::draw(size);
        ASSERT_EQ(px.size(), static_cast<size_t>(size * size));
        // Transparent corner, opaque middle.
        EXPECT_EQ(px[0] >> 24, 0u) << size;
        // Alpha is the top byte of each pixel. The index is the middle row times the width plus
        // the middle column: for a size of 16, 8 * 16 + 8 = 136.
        EXPECT_EQ(px[static_cast<size_t>(size / 2 * size + size / 2)] >> 24, 255u) << size;
    }
}

} // namespace

// Events queued well ahead come out in order, each once, only when their time has come, also
// after the delivered ones made room for them.
TEST(HeadlessPlatform, QueuedEventsComeOutInOrderWhenDue) {
    struct Case {
        const char* name;
        int queued;
        double stepMs;
    };
    // Event i is due at i ms. A step of 1 ms therefore releases them one at a time, 2.5 ms two or
    // three at a time, and 1000 ms all that remain of the 200 together.
    const Case cases[] = {{"a few", 3, 1}, {"many ahead", 500, 2.5}, {"all at once", 200, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessPlatform platform;
        for (int i = 0; i < c.queued; ++i) {
            InputEvent e;
            e.type = InputEventType::KeyDown;
            e.key = i;
            e.timeMs = i;
            platform.push(e);
        }
        std::vector<InputEvent> out;
        int next = 0;
        while (next < c.queued) {
            out.clear();
            platform.pollEvents(out);
            for (const InputEvent& e : out) {
                // The key carries the event's index, so a lost, repeated or swapped event fails
                // here and ends the test.
                ASSERT_EQ(e.key, next);
                ASSERT_LE(e.timeMs, platform.ticksMs());
                ++next;
            }
            // What has not been delivered must still be waiting, neither dropped nor counted
            // twice.
            EXPECT_EQ(platform.pendingEvents(), static_cast<size_t>(c.queued - next));
            platform.advance(c.stepMs);
        }
        out.clear();
        // The clock has moved on once more, so an event kept after its delivery would show up
        // again here.
        platform.pollEvents(out);
        EXPECT_TRUE(out.empty());
    }
}
