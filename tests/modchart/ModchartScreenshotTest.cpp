#include "ModchartSupport.h"
#include "support/GLGame.h"

#include "Boyfriend.h"
#include "Character.h"
#include "Highscore.h"
#include "LoadingState.h"
#include "display/FlxCamera.h"
#include "display/FlxSprite.h"
#include "text/FlxText.h"

using namespace modcharttest;
using namespace flixel;

namespace {

constexpr int W = 1280;
constexpr int H = 720;

// A 2560 x 1440 backdrop: dark violet with a light frame and diagonal stripes, so its fitting
// and place show.
void writeBackdrop(const fs::path& folder) {
    const int w = 2560, h = 1440;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool frame = x < 40 || y < 40 || x >= w - 40 || y >= h - 40;
            const bool stripe = ((x + y) / 80) % 2 == 0;
            const uint32_t c = frame ? 0xFFE8D8A0 : stripe ? 0xFF3A2050 : 0xFF281838;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(c >> 16);
            p[1] = static_cast<uint8_t>(c >> 8);
            p[2] = static_cast<uint8_t>(c);
            p[3] = 0xFF;
        }
    }
    ASSERT_NE(stbi_write_png((folder / "backdrop.png").string().c_str(), w, h, 4, rgba.data(), w * 4), 0);
}

// Fits the backdrop behind the characters, swings the player's strums down and across,
// turns the HUD and keeps only the strums of it.
const char* SCRIPT = R"(
function start()
  makeSprite('backdrop', 'backdrop', true)
end
function update(elapsed)
  camHudAngle = 6
  showOnlyStrums = 1
  for i = 4, 7 do
    setActorY(_G['defaultStrum' .. i .. 'Y'] + 160 + (i - 4) * 40, i)
    setActorX(_G['defaultStrum' .. i .. 'X'] - 300, i)
  end
end
)";

} // namespace

TEST(ModchartScreenshot, BackdropBehindTheCharactersStrumsMovedHudHidden) {
    support::GLGame gl("modchart", W, H);
    if (!gl.unavailable.empty()) GTEST_SKIP() << gl.unavailable;
    bindScratchSave();

    auto chart = Song::loadFromJson("cobblewick-hard", "Cobblewick");
    ASSERT_TRUE(chart) << chart.error();
    writeBackdrop(writeScript("cobblewick", SCRIPT));
    PlayState::SONG = std::make_shared<Song>(chart.value());
    PlayState::storyDifficulty = 0;

    std::shared_ptr<PlayState> play;
    gl.start([&] {
        play = std::make_shared<PlayState>();
        return LoadingState::getNextState(play);
    });
    gl.run(4.5);
    gl.shoot("modchart_play");

    ASSERT_TRUE(play->modchart->isOpen());
    const auto backdrop = PlayState::luaSprites.at("backdrop");
    EXPECT_DOUBLE_EQ(backdrop->width, 1280);
    EXPECT_DOUBLE_EQ(backdrop->height, 720);
    // Behind the three characters, the opponent in front of the player (the countdown's images
    // came later, in front of them all).
    const auto& m = play->members;
    const auto at = std::find(m.begin(), m.end(), backdrop);
    ASSERT_LE(at + 4, m.end());
    EXPECT_EQ(std::vector<std::shared_ptr<FlxBasic>>(at, at + 4),
              (std::vector<std::shared_ptr<FlxBasic>>{backdrop, play->gf, play->boyfriend, play->dad}));
    EXPECT_FALSE(play->scoreTxt->visible);
    EXPECT_DOUBLE_EQ(play->camHUD->angle, 6);
    EXPECT_DOUBLE_EQ(play->strumLineNotes->members[4]->x, 690 - 300);

    gl.game.reset();
    play.reset();
    unbindSave();
}
