/*
 * Draws the dialogue art in two independent tasks: one for the pixel boxes, their portraits and
 * the hand, the other for the speech bubble and its portraits. Animations follow one path: each
 * frame is painted into its own Image, the frames are collected in a vector, and a SparrowAtlas
 * receives them under an animation prefix and writes them below SHARED. A sample frame also goes
 * to the contact sheet. Portraits come from CharacterLooks, PoseLibrary and FigurePainter, framed
 * so that the head fills most of the picture. The tasks share nothing but the ArtContext.
 */
#include "DialogueArt.h"

#include "ArtContext.h"
#include "Canvas.h"
#include "CharacterLooks.h"
#include "ContactSheet.h"
#include "FigurePainter.h"
#include "OutputTree.h"
#include "PoseLibrary.h"
#include "SparrowAtlas.h"
#include "Style.h"
#include "TaskPool.h"

#include <cmath>

namespace assetgen {

namespace {

const std::string SHARED = "assets/shared";

// Pixel boxes are drawn small and blocky; the game scales them by 5.4 and places the frame's
// top at y 45, the text at y 500 and the hand at (1152, 648): the panel fills the frame's
// lower part (frame rows 66 to 120 of 124 once grown), and the portraits show above it.
Image pixelBox(int w, int h, double grow, const Color& fill, const Color& edge, bool spiky, double flicker) {
    Image img(w, h);
    Canvas cv(img);
    cv.setAliased(true);
    // The bottom edge stays at h - 4 while the box grows upwards and to both sides. In a 124 pixel
    // frame, grow 0.3 gives a height of 16.2 and a top at 103.8; grow 1 gives 54 and 66.
    const double bw = (w - 8) * grow, bh = 54 * grow;
    const double x = (w - bw) / 2, y = h - 4 - bh;
    Path box;
    if (spiky) {
        std::vector<Vec2> pts;
        const int spikes = 14;
        // 28 points around an ellipse, alternating between 1.08 and 0.9 of its radius, make 14
        // spikes.
        for (int i = 0; i < spikes * 2; ++i) {
            const double t = 2 * M_PI * i / (spikes * 2);
            const double rr = (i % 2 == 0) ? 1.08 : 0.9;
            pts.push_back({x + bw / 2 + std::cos(t) * bw / 2 * rr, y + bh / 2 + std::sin(t) * bh / 2 * rr});
        }
        box.polygon(pts);
    } else {
        box.roundRect(x, y, bw, bh, 4);
    }
    // The stroke goes first, so the fill covers its inner part and leaves a border around the
    // outside.
    cv.stroke(box, 2.2, Paint(edge));
    cv.fill(box, Paint(fill.mix(edge, static_cast<float>(flicker))));
    // The tail waits until the box is nearly full size. With the steps used below (0.825, then 1)
    // it appears on the fifth frame.
    if (grow > 0.9) {
        Path tail;
        tail.polygon({{x + bw * 0.18, y + 1}, {x + bw * 0.1, y - 6}, {x + bw * 0.28, y + 1}});
        cv.fill(tail, Paint(edge));
    }
    return img;
}

Image pixelPortrait(const std::string& id, int k) {
    CharacterLook look = CharacterLooks::get(id);
    Pose pose = PoseLibrary::make(PoseLibrary::Move::Idle, k, 8, {});
    pose.smile = 0.9;
    Image big(400, 400);
    const double r = look.headRadius;
    // Makes the head radius 120 pixels whatever the look, so portraits of different characters
    // match in size.
    const double scale = 120.0 / r;
    // Estimates the head centre above the feet as FigurePainter places it for a figure with legs:
    // 0.28 of the height for the legs plus 0.27 for the torso, then 0.78 of the radius. Change it
    // along with those proportions.
    const double headY = -(look.height * 0.55 + r * 0.78);
    // Solves for the feet that put the head centre near y 260; the lower body falls outside the
    // picture. The x position runs 170, 180, 190, 200 over the four frames, so the portrait slides
    // in from the left.
    FigurePainter(look, pose).paint(big, {200.0 - 10 * (3 - k), 200 - headY * scale + 60}, scale);
    Image small(90, 90);
    small.drawScaled(big, 0, 0, 90, 90);
    // Snap alpha for a crisp pixel edge.
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 90; ++x) {
            float* p = small.pixel(x, y);
            if (p[3] < 0.5f) p[0] = p[1] = p[2] = p[3] = 0;
            else {
                // Pixels hold colour multiplied by alpha, so it is divided out before alpha
                // becomes 1: a stored 0.3 at alpha 0.6 becomes 0.5. The test above keeps the
                // divisor at 0.5 or more.
                for (int c = 0; c < 3; ++c) p[c] /= p[3];
                p[3] = 1;
            }
        }
    return small;
}

void buildPixelBoxes(ArtContext& art) {
    struct Box {
        const char* key;
        const char* prefix;
        int frames;
        bool spiky;
        uint32_t fill, edge;
    };
    static const Box boxes[] = {{"dialogueBox-pixel", "Text Box Appear", 6, false, 0xFFF6E0, 0x5A3A22},
                                {"dialogueBox-senpaiMad", "SENPAI ANGRY IMPACT SPEECH", 6, true, 0xFFE0E0, 0xA0283A},
                                {"dialogueBox-evil", "Spirit Textbox spawn", 13, false, 0x20101A, 0xFF3B3B}};
    for (const Box& b : boxes) {
        SparrowAtlas atlas(b.key);
        std::vector<Image> frames;
        for (int k = 0; k < b.frames; ++k) {
            // Grows over the first frames and then holds: 0.3, 0.475, 0.65, 0.825, 1, 1 for six
            // frames. The thirteen-frame box is full from its fifth frame on.
            const double grow = std::min(1.0, 0.3 + 0.7 * k / std::min(4, b.frames - 1));
            // Long animations shift the fill 15% towards the edge colour on odd frames.
            const double flicker = b.frames > 6 ? 0.15 * (k % 2) : 0;
            frames.push_back(pixelBox(230, 124, grow, Color::hex(b.fill), Color::hex(b.edge), b.spiky, flicker));
        }
        atlas.addSequence(b.prefix, frames);
        art.sheet.add("dialogue", b.prefix, frames.back());
        atlas.write(art.out, SHARED, std::string("weeb/pixelUI/") + b.key);
    }
    const std::pair<const char*, const char*> portraits[] = {{"weeb/senpaiPortrait", "Senpai Portrait Enter"},
                                                             {"weeb/bfPortrait", "Boyfriend portrait enter"}};
    for (const auto& [key, prefix] : portraits) {
        // Drops the five characters of "weeb/" for the atlas name, while write gets the whole key.
        // A key in another folder would need a different cut.
        SparrowAtlas atlas(std::string(key).substr(5));
        std::vector<Image> frames;
        const std::string id = std::string(key).find("senpai") != std::string::npos ? "senpai" : "bf";
        for (int k = 0; k < 4; ++k) frames.push_back(pixelPortrait(id, k));
        atlas.addSequence(prefix, frames);
        art.sheet.add("dialogue", prefix, frames.back());
        atlas.write(art.out, SHARED, key);
    }
    Image hand(40, 28);
    {
        Canvas cv(hand);
        cv.setAliased(true);
        Path palm;
        palm.roundRect(4, 8, 22, 16, 5).roundRect(20, 10, 16, 6, 3);
        cv.stroke(palm, 2.5, Paint(Style::INK));
        cv.fill(palm, Paint(Color::hex(0xFFE4CC)));
    }
    art.out.writePng(SHARED + "/images/weeb/pixelUI/hand_textbox.png", hand);
    art.sheet.add("dialogue", "hand_textbox", hand);
}

void buildBubble(ArtContext& art) {
    SparrowAtlas atlas("speech_bubble_talking");
    // Shown 4.5 times its size from y 375: the body (frame rows 16 to 74) holds the text at
    // y 500 and ends above the screen's bottom; the tail points up at the portraits.
    auto bubble = [&](double grow, double wobble) {
        Image img(240, 80);
        Canvas cv(img);
        cv.translate(120, 45);
        cv.scale(grow, grow * (1 + wobble));
        Path b;
        b.roundRect(-112, -29, 224, 58, 24);
        b.polygon({{-72, -27}, {-96, -42}, {-42, -27}});
        cv.fillOutlined(b, Paint(Color::hex(0xFFFFFF)), Style::INK, 5);
        return img;
    };
    std::vector<Image> open, normal;
    // Five steps from 0.4 to 1.0, so the last opening frame matches the first frame of the loop
    // below, where the sine is 0.
    for (int k = 0; k < 5; ++k) open.push_back(bubble(0.4 + 0.6 * k / 4.0, 0));
    // Six frames cover one full sine cycle; a seventh would equal the first, so the loop repeats
    // without a jump.
    for (int k = 0; k < 6; ++k) normal.push_back(bubble(1.0, 0.02 * std::sin(2 * M_PI * k / 6)));
    atlas.addSequence("Speech Bubble Normal Open", open);
    atlas.addSequence("speech bubble normal", normal);
    art.sheet.add("dialogue", "speech bubble normal", normal.front());
    atlas.write(art.out, SHARED, "speech_bubble_talking");

    SparrowAtlas portraits("portaits");
    std::vector<Image> quorl, bf;
    for (int k = 0; k < 4; ++k) {
        // The left portrait is scaled by 5.4 in the game, so it is drawn small.
        CharacterLook tav = CharacterLooks::get("tavishe");
        Pose pose = PoseLibrary::make(PoseLibrary::Move::Idle, k, 8, {});
        pose.smile = 1;
        Image big(480, 480);
        const double scale = 150.0 / tav.headRadius;
        // Uses 0.57 of the height rather than 0.55, because FigurePainter gives a robed figure a
        // hip at 0.30 of its height. The head centre lands near y 280 of 480.
        const double headY = -(tav.height * 0.57 + tav.headRadius * 0.78);
        FigurePainter(tav, pose).paint(big, {240, 240 - headY * scale + 40}, scale);
        Image small(80, 80);
        small.drawScaled(big, 0, 0, 80, 80);
        quorl.push_back(small);
        CharacterLook boy = CharacterLooks::get("bf");
        Pose bp = PoseLibrary::make(PoseLibrary::Move::Hey, k, 4, {});
        Image bfImg(420, 420);
        FigurePainter(boy, bp).paint(bfImg, {210, 410}, 1.0);
        // FigurePainter turns figures to the right, so the mirrored copy faces left.
        bf.push_back(bfImg.mirrored());
    }
    portraits.addSequence("QuorlSmile", quorl);
    portraits.addSequence("bfPortEnter", bf);
    art.sheet.add("dialogue", "QuorlSmile", quorl.back());
    art.sheet.add("dialogue", "bfPortEnter", bf.back());
    portraits.write(art.out, SHARED, "portaits");
}

} // namespace

// Both tasks capture art by reference, so it must outlive the pool's work.
void DialogueArt::addTasks(ArtContext& art, TaskPool& pool) {
    pool.add("pixel dialogue", [&art]() { buildPixelBoxes(art); });
    pool.add("speech bubble", [&art]() { buildBubble(art); });
}

} // namespace assetgen
