// The editor through the real OpenGL path, for the eye: written to the build folder.
#include "EditorTestSupport.h"

#include "support/OffscreenGL.h"

#include "app/FlxGame.h"
#include "render/GLRenderer.h"
#include "ui/FlxUIDropDownMenu.h"
#include "ui/FlxUINumericStepper.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUISaveDialog.h"

using namespace flixel;

namespace editor_test {
namespace {

// The window, the game and the size check on the captured pixels all use this size.
constexpr int W = 1280;
constexpr int H = 720;

// The offscreen window's platform with an event queue, so the shots can click and type.
class InputGLPlatform : public support::OffscreenGLPlatform {
public:
    using OffscreenGLPlatform::OffscreenGLPlatform;
    std::vector<InputEvent> queue;
    // Hands over the queued events once and forgets them, so an event queued between frames
    // reaches the next poll and no later one.
    void pollEvents(std::vector<InputEvent>& out) override {
        out.insert(out.end(), queue.begin(), queue.end());
        queue.clear();
    }
    // No release is queued with it, so the key counts as held until FlxG::keys.reset clears it.
    void keyDown(FlxKey key) {
        InputEvent e;
        e.type = InputEventType::KeyDown;
        e.key = static_cast<int>(key);
        queue.push_back(e);
    }
    void mouse(InputEventType type, double x, double y) {
        InputEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        queue.push_back(e);
    }
};

// The first of several equal sections wins, because the comparison is strict: sizes 3, 7, 7 give
// index 1. A song without sections gives 0, so the caller must know that there is one.
size_t densestSection(const Song& song) {
    size_t best = 0;
    for (size_t i = 0; i < song.notes.size(); ++i)
        if (song.notes[i].sectionNotes.size() > song.notes[best].sectionNotes.size()) best = i;
    return best;
}

class EditorScreenshots : public EditorTest {};

TEST_F(EditorScreenshots, EditorThroughOpenGL) {
    // The fixture's headless game goes first, since this test points the static FlxG at a platform
    // of its own.
    game.reset();
    support::OffscreenGLWindow gl("editor", W, H);
    // A machine without OpenGL skips the test and does not fail it.
    if (!gl.failure.empty()) GTEST_SKIP() << "no OpenGL here (" << gl.failure << ")";
    auto renderer = std::make_unique<GLRenderer>();
    if (!renderer->init()) GTEST_SKIP() << "the GL context could not run the sprite program";
    InputGLPlatform platform(*renderer, W, H);
    // A raw pointer to a local object, so it has to be cleared before the test returns.
    FlxG::platform = &platform;

    auto loaded = Song::loadFromJson("quillbrand-hard", "quillbrand");
    ASSERT_TRUE(loaded) << loaded.error();
    auto song = std::make_shared<Song>(std::move(loaded.value()));
    const size_t densest = densestSection(*song);
    // The editor opens at the remembered section, which puts the fullest grid in the pictures.
    ChartingState::lastSection = static_cast<int>(densest);
    PlayState::SONG = song;
    PlayState::storyDifficulty = 0;
    PlayState::storyWeek = 1;

    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    bool capture = false;
    {
        // Into the editor as a player gets there: key 7 on the play screen, in a window.
        auto flx = std::make_shared<FlxGame>(W, H, [] { return std::make_shared<PlayState>(); }, -1, 120, 120, true,
                                             false);
        // The pixels are read after drawing and before the buffers are swapped, because OpenGL
        // does not define the back buffer's contents after a swap. The flag limits this slow read
        // to the frames wanted.
        flx->beforePresent = [&](Renderer& r) {
            if (capture) r.readPixels(pixels, w, h);
        };
        flx->start();
        auto run = [&](int frames) {
            for (int i = 0; i < frames; ++i) flx->step(FRAME);
        };
        // Takes one frame with drawing and capture switched on, then turns both off again. An
        // ASSERT that fails in here leaves the lambda and not the test.
        auto shot = [&](const std::string& name) {
            capture = platform.drawing = true;
            flx->step(FRAME);
            capture = platform.drawing = false;
            ASSERT_EQ(w, W);
            ASSERT_EQ(h, H);
            // A guard against an empty picture; whether it looks right is left to the eye.
            EXPECT_GT(support::colorVariety(pixels), 8) << name << " looks blank";
            support::writeScreenshot(name, pixels, w, h);
        };
        run(30);
        ASSERT_NE(dynamic_cast<PlayState*>(FlxG::state()), nullptr);
        platform.keyDown(FlxKey::SEVEN);
        run(2);
        auto* opened = dynamic_cast<ChartingState*>(FlxG::state());
        ASSERT_NE(opened, nullptr) << "key 7 opens the editor";
        auto& e = *opened;
        run(2);
        ASSERT_EQ(e.curSection, static_cast<int>(densest));

        // "Note": a selected note, writing mode on, the pointer over a cell.
        const auto& first = e.curRenderedNotes->members.at(0);
        e.selectNote(*first);
        e.changeNoteSustain(Conductor::stepCrochet * 3);
        e.writingNotes = true;
        // x is 450, which is 10 px into the fourth 40 px cell counted from 320.
        platform.mouse(InputEventType::MouseMove, 320 + 3 * 40 + 10, 400);
        run(2);
        shot("editor_note_tab");

        e.writingNotes = false;
        e.UI_box->set_selected_tab(1);
        run(1);
        shot("editor_section_tab");

        e.UI_box->set_selected_tab(2);
        run(1);
        auto songTab = e.UI_box->group("Song");
        std::shared_ptr<FlxUIDropDownMenu> player2;
        std::shared_ptr<FlxUIInputText> nameField;
        // Members are found by type and a later match replaces an earlier one, so the last
        // drop-down and the last text field of the tab are used. Adding one behind them would
        // change what the pictures show.
        for (const auto& m : songTab->members) {
            if (auto d = std::dynamic_pointer_cast<FlxUIDropDownMenu>(m)) player2 = d;
            if (auto f = std::dynamic_pointer_cast<FlxUIInputText>(m)) nameField = f;
        }
        ASSERT_NE(player2, nullptr);
        player2->setOpen(true);
        run(1);
        shot("editor_song_tab_player2_open");
        // Closed again so that the open list does not cover the next picture.
        player2->setOpen(false);

        nameField->setHasFocus(true);
        nameField->setCaretIndex(4);
        run(1);
        shot("editor_name_field_focused");
        nameField->setHasFocus(false);

        // The in-game dialog is drawn by the game itself, so it shows up in the captured frame and
        // takes the queued keys.
        FileReference::setDialogFactories({[] { return std::make_unique<FlxUISaveDialog>(); }});
        e.saveLevel();
        run(2);
        shot("editor_save_dialog");
        // Key 7 was pressed without a release, so the held keys are cleared before ESCAPE is sent.
        FlxG::keys.reset();
        platform.keyDown(FlxKey::ESCAPE);
        run(2);
        EXPECT_EQ(FileReference::openDialogs(), 0u);

        // A 32-step section.
        e.UI_box->set_selected_tab(1);
        e.stepperLength->setValue(32);
        // The change event is passed on by hand after the value is set, and opening the same
        // section again then shows it at its new length.
        e.getEvent(FlxUINumericStepper::CHANGE_EVENT, e.stepperLength.get(), {}, {});
        e.changeSection(e.curSection);
        run(2);
        shot("editor_32_step_section");
    }
    // The game has ended with its scope. The cached graphics go while the renderer still exists,
    // and the renderer goes before the window, which was declared first and is destroyed last.
    FileReference::setDialogFactories({});
    FlxG::cameras.reset();
    FlxG::bitmap.clearCache(true);
    FlxG::platform = nullptr;
    renderer.reset();
}

} // namespace
} // namespace editor_test
