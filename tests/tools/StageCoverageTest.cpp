#include "GeneratedTree.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "CharacterRoster.h"
#include "Stages.h"
#include "Weeks.h"

// The stage pictures must fill every view the game camera takes during a song: at the start, on
// the opponent's turns and on the player's, at the stage's zoom with a tenth to spare. The
// camera aims at the characters' hit boxes (their first frame's size), so this also checks the
// character art against the stage art.
namespace {

struct Point {
    double x = 0, y = 0;
};

struct Box {
    double left, top, right, bottom;
};

const std::string S = "assets/shared/images/";

// First frame of a Sparrow atlas: the untrimmed size and the visible picture inside it.
struct FirstFrame {
    double frameW = 0, frameH = 0;
    Box picture{0, 0, 0, 0};
};

FirstFrame firstFrame(const std::string& key) {
    FirstFrame f;
    pugi::xml_document doc;
    if (!doc.load_string(GeneratedTree::readText(key + ".xml").c_str())) return f;
    const pugi::xml_node sub = doc.child("TextureAtlas").child("SubTexture");
    f.frameW = sub.attribute("frameWidth").as_double();
    f.frameH = sub.attribute("frameHeight").as_double();
    const double x = -sub.attribute("frameX").as_double(), y = -sub.attribute("frameY").as_double();
    f.picture = {x, y, x + sub.attribute("width").as_double(), y + sub.attribute("height").as_double()};
    return f;
}

// Where the backdrop's visible picture lands, in its own scroll space (a sized layer is scaled
// about its frame's centre).
Box placed(const content::StageLayer& layer) {
    double fw, fh;
    Box pic;
    const std::string key(layer.key);
    if (layer.kind == content::LayerKind::SparrowAtlas) {
        const FirstFrame f = firstFrame(S + key);
        fw = f.frameW;
        fh = f.frameH;
        pic = f.picture;
    } else {
        const auto [w, h] = GeneratedTree::pngSize(S + key + ".png");
        fw = w;
        fh = h;
        pic = {0, 0, fw, fh};
    }
    const double k = layer.widthFactor > 0 ? static_cast<int>(fw * layer.widthFactor) / fw : 1;
    auto px = [&](double lx) { return layer.x + fw / 2 + (lx - fw / 2) * k; };
    auto py = [&](double ly) { return layer.y + fh / 2 + (ly - fh / 2) * k; };
    return {px(pic.left), py(pic.top), px(pic.right), py(pic.bottom)};
}

// The song a stage is played with in this pack: a week song that chooses it, or the fallback
// song for the stage any other song gets; none for the other stages.
const content::WeekSong* packSongOf(const content::Stage& stage) {
    auto lower = [](std::string_view name) {
        std::string out(name);
        for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    for (const content::Week& week : content::weeks())
        for (const content::WeekSong& song : week.songs)
            if (&content::stageForSong(lower(song.name)) == &stage) return &song;
    const content::WeekSong& fallback = content::fallbackSong();
    if (&content::stageForSong(lower(fallback.name)) == &stage) return &fallback;
    return nullptr;
}

} // namespace

// The stages the pack's songs are played on, with the opponent each song brings; and "spooky",
// where an opponent without art stands at its corner (the camera looks up and left of the house).
TEST(Stages, BackdropsFillEveryCameraView) {
    const FirstFrame player = firstFrame(S + "BOYFRIEND");
    ASSERT_GT(player.frameW, 0);
    int checked = 0;
    for (const content::Stage& stage : content::stages()) {
        const content::WeekSong* song = packSongOf(stage);
        if (!song && stage.name != "spooky") continue;
        SCOPED_TRACE(std::string(stage.name));
        ++checked;
        ASSERT_FALSE(stage.layers.empty());
        const content::StageLayer& backdrop = stage.layers[0];
        // Placed as placed() reckons.
        ASSERT_FALSE(backdrop.hitbox || backdrop.pixelWidth > 0 || backdrop.scale > 0);

        const content::RosterEntry* opponent = song ? content::findCharacter(song->opponent) : nullptr;
        FirstFrame art;
        content::RosterOffset first;
        if (opponent) {
            art = firstFrame(S + std::string(opponent->atlas));
            ASSERT_GT(art.frameW, 0) << opponent->atlas;
            first = content::offsetOf(*opponent, opponent->firstAnimation);
        }
        const content::OpponentPlacement* placement = song ? content::findOpponentPlacement(song->opponent) : nullptr;

        std::vector<Point> targets;
        // The start point: the opponent's drawn middle where it is made, then its shift.
        const content::Shift startShift = placement ? placement->cameraStart : content::Shift{};
        targets.push_back({content::OPPONENT_AT.x + art.frameW / 2 - first.x + startShift.x,
                           content::OPPONENT_AT.y + art.frameH / 2 - first.y + startShift.y});
        // The opponent's turns, wherever it stands (both ends of a float).
        std::vector<Point> opponentAt;
        if (stage.opponentFloat.floats) {
            opponentAt = {{stage.opponentFloat.from.x, stage.opponentFloat.from.y},
                          {stage.opponentFloat.to.x, stage.opponentFloat.to.y}};
        } else {
            const content::Shift made =
                placement && placement->takesGirlfriendsPlace ? content::GIRLFRIEND_AT : content::OPPONENT_AT;
            opponentAt = {{made.x + stage.opponentShift.x, made.y + stage.opponentShift.y}};
        }
        for (const Point& at : opponentAt) targets.push_back({at.x + art.frameW / 2 + 150, at.y + art.frameH / 2 - 100});
        // The player's turns, with the stage's own aim.
        const Point playerMid{content::BOYFRIEND_AT.x + stage.boyfriendShift.x + player.frameW / 2,
                              content::BOYFRIEND_AT.y + stage.boyfriendShift.y + player.frameH / 2};
        const content::CameraAim& aim = stage.playerAim;
        targets.push_back({playerMid.x + (aim.setX ? aim.x : -100), playerMid.y + (aim.setY ? aim.y : -100)});

        const Box pic = placed(backdrop);
        ASSERT_GT(pic.right, pic.left);
        const double zoom = stage.zoom / 1.1;
        const double halfW = 640 / zoom, halfH = 360 / zoom;
        for (const Point& t : targets) {
            const double cx = backdrop.scrollX * (t.x - 640) + 640, cy = backdrop.scrollY * (t.y - 360) + 360;
            EXPECT_LE(pic.left, cx - halfW) << "camera at " << t.x << ", " << t.y;
            EXPECT_GE(pic.right, cx + halfW) << "camera at " << t.x << ", " << t.y;
            EXPECT_LE(pic.top, cy - halfH) << "camera at " << t.x << ", " << t.y;
            EXPECT_GE(pic.bottom, cy + halfH) << "camera at " << t.x << ", " << t.y;
        }
    }
    EXPECT_EQ(checked, 7);
}
