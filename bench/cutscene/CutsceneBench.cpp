// What a cut-scene costs the frame: one 1280 x 720 video picture copied into the bitmap (and,
// on the player's path, uploaded and drawn through OpenGL), and one update of a dialogue box
// while its line types, with heap allocations per frame.

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <iostream>
#include <memory>
#include <string>

#include "DialogueBox.h"
#include "Paths.h"
#include "PlayRunner.h"
#include "PlayState.h"
#include "Song.h"
#include "app/DisplayRenderContext.h"
#include "app/FlxG.h"
#include "display/BitmapData.h"
#include "platform/headless/HeadlessGame.h"
#include "support/AllocationCounter.h"
#include "support/GraphicsSetup.h"
#include "support/OffscreenGL.h"
#include "text/FlxTypeText.h"
#include "util/Log.h"
#include "video/FakeVlc.h"
#include "vlc/VlcBitmap.h"

namespace {

constexpr int VIDEO_W = 1280;
constexpr int VIDEO_H = 720;

// A bitmap playing through the fake decoder, with one picture in libvlc's padded format for a
// 1280 x 720 video (738 rows of 1280 pixels).
std::unique_ptr<VlcBitmap> playingBitmap(videotest::FakeVlc& vlc) {
    vlc.videoWidth = VIDEO_W;
    vlc.videoHeight = VIDEO_H;
    auto bitmap = std::make_unique<VlcBitmap>();
    bitmap->libvlc = std::make_unique<LibVlcPlayer>();
    std::streambuf* out = std::cout.rdbuf(nullptr);
    bitmap->play("file:///bench.mp4");
    std::cout.rdbuf(out);
    vlc.raise(libvlc_MediaPlayerPlaying);
    bitmap->checkFlags();
    vlc.decode({{VIDEO_W, 738, 1}}, [](int, unsigned x, unsigned y, uint8_t* p) {
        p[0] = static_cast<uint8_t>(x);
        p[1] = static_cast<uint8_t>(y);
        p[2] = 0x80;
        p[3] = 0;
    });
    vlc.waitForDecoder();
    return bitmap;
}

void BM_VideoFrameCopy1280x720(benchmark::State& state) {
    flixel::Log::setSink([](const std::string&) {});
    flixel::HeadlessPlatform platform;
    flixel::FlxG::platform = &platform;
    {
        videotest::FakeVlc vlc;
        auto bitmap = playingBitmap(vlc);
        support::AllocationCounter::start();
        for (auto _ : state) {
            platform.advance(29);
            bitmap->render();
        }
        const long allocations = support::AllocationCounter::stop();
        state.counters["allocs/copy"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * VIDEO_W * VIDEO_H * 4);
        bitmap->dispose();
    }
    flixel::FlxG::platform = nullptr;
    flixel::Log::setSink(nullptr);
}
BENCHMARK(BM_VideoFrameCopy1280x720)->Unit(benchmark::kMicrosecond);

// The player's path on Mesa's software GL: the copy, the texture upload and the draw of the
// full-window picture, to the end of the GPU's work.
void BM_VideoFrameShownThroughGL(benchmark::State& state) {
    support::OffscreenGLSession gl("video bench", VIDEO_W, VIDEO_H);
    if (!gl.failure.empty()) {
        state.SkipWithError(gl.failure.c_str());
        return;
    }
    flixel::Log::setSink([](const std::string&) {});
    gl.platform->drawing = true;
    const flixel::FrameInfo frame = support::fullWindowFrame(VIDEO_W, VIDEO_H);
    support::setUpGraphics(*gl.platform, frame);
    {
        videotest::FakeVlc vlc;
        auto bitmap = playingBitmap(vlc);
        flixel::DisplayRenderContext context;
        context.renderer = gl.renderer.get();
        context.frame = frame;
        for (auto _ : state) {
            gl.platform->clock += 29;
            bitmap->render();
            gl.renderer->beginFrame(frame);
            bitmap->render(context);
            gl.renderer->endFrame();
            glFinish();
        }
        bitmap->dispose();
    }
    flixel::Log::setSink(nullptr);
}
BENCHMARK(BM_VideoFrameShownThroughGL)->Unit(benchmark::kMicrosecond);

// One frame of a content-pack box (the speech bubble) typing a long line, on a headless game
// over the generated asset tree.
void BM_DialogueUpdateWhileTyping(benchmark::State& state) {
    flixel::Log::setSink([](const std::string&) {});
    PlayRunner::loadAssets(std::string(ASSET_ROOT) + "/");
    Paths::setCurrentLevel("week0");
    flixel::FlxG::sound.init(flixel::AudioMode::SILENT);
    {
        flixel::HeadlessGame game;
        game.start([] { return std::make_shared<flixel::FlxState>(); });
        PlayHandover::reset();
        PlayState::SONG = std::make_shared<Song>();
        PlayState::SONG->song = "Cobblewick";
        std::string line = ":quorl:";
        while (line.size() < 600) line += "The candles of the hall burn low tonight, little singer. ";
        auto box = std::make_shared<DialogueBox>(false, std::vector<std::string>{line});
        game.game->currentState()->add(box);
        for (int i = 0; i < 240 && !box->dialogueStarted; ++i) game.step(1, 1.0 / 120);
        if (!box->dialogueStarted) state.SkipWithError("the box never opened");
        const std::string text = box->swagDialogue->finalText();
        long frames = 0;
        support::AllocationCounter::start();
        for (auto _ : state) {
            if (!box->swagDialogue->typing()) {
                state.PauseTiming();
                box->swagDialogue->resetText(text);
                box->swagDialogue->start(0.04, true);
                state.ResumeTiming();
            }
            box->update(1.0 / 120);
            ++frames;
        }
        const long allocations = support::AllocationCounter::stop();
        state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
        game.stopGame();
        PlayState::SONG.reset();
    }
    flixel::FlxG::sound.shutdown();
    Paths::currentLevel.reset();
    flixel::Log::setSink(nullptr);
}
BENCHMARK(BM_DialogueUpdateWhileTyping)->Unit(benchmark::kMicrosecond);

} // namespace
