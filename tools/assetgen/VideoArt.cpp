/*
 * Renders a short cut-scene frame by frame and pipes the raw pixels to ffmpeg, which encodes them
 * to a temporary file. That file is read back and passed to the output tree under its final name.
 * frame() depends only on its index and the title picture, so frames share no state. Without a
 * working ffmpeg the video is skipped with a warning, and the job does not throw.
 */
#include "VideoArt.h"

#include "ArtContext.h"
#include "Canvas.h"
#include "FontFace.h"
#include "OutputTree.h"
#include "Rng.h"
#include "TaskPool.h"
#include "TextArt.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace assetgen {

namespace {

constexpr int W = 640, H = 360, FPS = 30, SECONDS = 6;

// One frame of the cut-scene: the hall darkens, embers rise and the song's name burns in.
Image frame(int index, const Image& title) {
    const double t = static_cast<double>(index) / FPS;
    Image img(W, H);
    Canvas cv(img);
    Path bg;
    bg.rect(0, 0, W, H);
    // Reaches 1 at four seconds and drives the background, the windows and the embers together.
    const float heat = static_cast<float>(std::min(1.0, t / 4.0));
    cv.fill(bg, Paint::linear({0, 0}, Color::hex(0x0A0610), {0, H}, Color::hex(0x2A0A0A).mix(Color::hex(0x8A1C0A), heat)));
    for (int i = -1; i <= 1; ++i) {
        Path win;
        const double x = W / 2.0 + i * 190 - 30;
        win.moveTo(x, 250).lineTo(x, 120).quadTo(x + 30, 70, x + 60, 120).lineTo(x + 60, 250).close();
        cv.fill(win, Paint(Color::hex(0xFF3B2F).withAlpha(0.25f + 0.5f * heat)));
    }
    // The same seed in every frame gives each ember the same start, speed and size, so only t
    // moves it. Adding or reordering draws in the loop changes all later embers.
    Rng rng(9);
    for (int i = 0; i < 80; ++i) {
        const double x0 = rng.range(0, W), speed = rng.range(30, 90), phase = rng.range(0, H);
        // Wrapping at H + 20 lets an ember rise 20 pixels past the top before it restarts at the
        // bottom. Phase 100 and speed 60 at t = 5 give 400, which wraps to 20, so y is 340.
        const double y = H - std::fmod(phase + t * speed, H + 20.0);
        const double x = x0 + std::sin(t * 2 + i) * 12;
        Path e;
        e.circle(x, y, rng.range(1.5, 3.5));
        cv.fill(e, Paint(Color::hex(0xFFB23F).withAlpha(static_cast<float>(0.4 + 0.6 * heat))));
    }
    // The title is hidden until 1.5 s and solid from 3 s; at 2.25 s it is half opaque.
    const double appear = std::clamp((t - 1.5) / 1.5, 0.0, 1.0);
    if (appear > 0) img.draw(title, (W - title.width()) / 2, (H - title.height()) / 2, static_cast<float>(appear));
    // Fade in at the start and out at the end.
    const double fade = std::min({1.0, t / 0.6, (SECONDS - t) / 0.6});
    Path black;
    black.rect(0, 0, W, H);
    // The black cover is the inverse of the fade: at 5.7 s fade is 0.5, so the cover is half
    // opaque.
    cv.fill(black, Paint(Color{0, 0, 0, static_cast<float>(1.0 - std::max(0.0, fade))}));
    return img;
}

void encode(ArtContext& art) {
    if (std::system("command -v ffmpeg > /dev/null 2>&1") != 0) {
        std::fprintf(stderr, "assetgen: warning: ffmpeg not found, skipping videos/transition.mp4\n");
        return;
    }
    TextArt::Look look;
    look.top = Color::hex(0xFFE066);
    look.bottom = Color::hex(0xFF4F1F);
    look.outline = 5;
    const Image title = TextArt::word(art.bold, "EMBERLOCK", 520, 120, 84, look);
    const std::filesystem::path target = art.out.rootPath() / "assets/videos/transition.mp4";
    const std::filesystem::path temp = art.out.rootPath() / "assets/videos/.transition.tmp.mp4";
    // ffmpeg does not create missing folders, so this must come before it starts.
    std::filesystem::create_directories(target.parent_path());
    // Bit-exact flags and one thread keep the file identical between runs.
    const std::string cmd = "ffmpeg -loglevel error -y -f rawvideo -pix_fmt rgb24 -s " + std::to_string(W) + "x" +
                            std::to_string(H) + " -r " + std::to_string(FPS) +
                            " -i - -c:v libx264 -preset medium -crf 23 -pix_fmt yuv420p -threads 1 -fflags +bitexact "
                            "-flags:v +bitexact -map_metadata -1 -movflags +faststart -f mp4 \"" +
                            temp.string() + "\"";
    FILE* pipe = popen(cmd.c_str(), "w");
    if (pipe == nullptr) {
        std::fprintf(stderr, "assetgen: warning: cannot start ffmpeg, skipping the video\n");
        return;
    }
    // Raw video has no frame headers, so each write must be exactly 640 x 360 x 3 = 691200 bytes,
    // matching the size and pixel format in the command.
    std::vector<uint8_t> rgb(static_cast<size_t>(W) * H * 3);
    for (int i = 0; i < FPS * SECONDS; ++i) {
        const std::vector<uint8_t> rgba = frame(i, title).toRGBA8();
        for (size_t p = 0, q = 0; p < rgba.size(); p += 4, q += 3) {
            // Composite over black.
            const unsigned a = rgba[p + 3];
            rgb[q] = static_cast<uint8_t>(rgba[p] * a / 255);
            rgb[q + 1] = static_cast<uint8_t>(rgba[p + 1] * a / 255);
            rgb[q + 2] = static_cast<uint8_t>(rgba[p + 2] * a / 255);
        }
        std::fwrite(rgb.data(), 1, rgb.size(), pipe);
    }
    // pclose waits for ffmpeg to exit, so the temporary file is finished before it is read below.
    if (pclose(pipe) != 0) {
        std::fprintf(stderr, "assetgen: warning: ffmpeg failed, skipping the video\n");
        std::filesystem::remove(temp);
        return;
    }
    std::ifstream in(temp, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(temp);
    art.out.write("assets/videos/transition.mp4", bytes);
}

} // namespace

// The job holds a reference, so art must outlive the pool's run.
void VideoArt::addTasks(ArtContext& art, TaskPool& pool) {
    pool.add("transition video", [&art]() { encode(art); });
}

} // namespace assetgen
