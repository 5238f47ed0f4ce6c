#include "PlaySupport.h"

#include <set>

#include "display/FlxSprite.h"
#include "text/FlxText.h"

using namespace playtest;

namespace {

// A judgement sprite or timing text on the screen.
struct Piece {
    // The image's file name without "-pixel" and ".png"; "ms" for the timing text.
    std::string image;
    size_t slot;
    const flixel::FlxSprite* sprite;
};

std::string imageOf(const flixel::FlxSprite& sprite) {
    if (!sprite.graphic()) return "";
    std::string name = sprite.graphic()->key;
    name = name.substr(name.find_last_of('/') + 1);
    if (name.ends_with(".png")) name.resize(name.size() - 4);
    if (name.ends_with("-pixel")) name.resize(name.size() - 6);
    return name;
}

// Judgement pieces in member (drawing) order.
std::vector<Piece> judgementPieces(const PlayState& play) {
    static const std::set<std::string> IMAGES = {"sick", "good", "bad", "shit", "miss", "num0", "num1", "num2",
                                                 "num3", "num4", "num5", "num6", "num7", "num8", "num9"};
    std::vector<Piece> pieces;
    for (size_t i = 0; i < play.members.size(); ++i) {
        if (auto text = std::dynamic_pointer_cast<flixel::FlxText>(play.members[i])) {
            if (text->text().ends_with("ms")) pieces.push_back({"ms", i, text.get()});
        } else if (auto sprite = std::dynamic_pointer_cast<flixel::FlxSprite>(play.members[i])) {
            const std::string image = imageOf(*sprite);
            if (IMAGES.contains(image)) pieces.push_back({image, i, sprite.get()});
        }
    }
    return pieces;
}

std::vector<std::string> imagesOf(const std::vector<Piece>& pieces) {
    std::vector<std::string> images;
    for (const Piece& p : pieces) images.push_back(p.image);
    return images;
}

void stepUntilJudged(PlayRunner& runner, int judged) {
    for (int i = 0; i < 100000 && PlayState::sicks + PlayState::goods + PlayState::bads + PlayState::shits < judged &&
                    runner.outcome().empty();
         ++i)
        runner.step();
}

} // namespace

// Every judgement, the first or the hundredth, shows the same pieces in the same order and
// size, and leaves nothing behind in the member list once it has faded.
TEST(PlayJudgement, EveryHitShowsTheSamePiecesAndLeavesNothingBehind) {
    struct Case {
        const char* song;
        double ratingScale;
        double digitScale;
    };
    const Case cases[] = {{"Timing", 0.7, 0.5}, {"Senpai", 6 * 0.7, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        // 100 beats a minute: a judgement is gone 1.4 s after its hit, before the next. The
        // last note keeps the song going.
        std::vector<ChartNote> notes;
        for (int k = 0; k < 13; ++k) notes.push_back({1000.0 + 2000 * k, static_cast<double>(k % 4)});
        auto chart = ChartBuilder(c.song).section(true, notes).build();
        PlayRunner runner;
        auto options = optionsFor(chart);
        options.presses = perfectPresses(*chart);
        ASSERT_TRUE(runner.start(options));
        PlayState& play = runner.playState();
        playUntil(runner, 900);
        const size_t members = play.members.size();
        ASSERT_TRUE(judgementPieces(play).empty());

        double ratingX = 0, ratingY = 0, ratingScale = 0, ratingWidth = 0;
        for (int k = 0; k < 12; ++k) {
            SCOPED_TRACE("hit " + std::to_string(k));
            stepUntilJudged(runner, k + 1);
            const auto pieces = judgementPieces(play);
            // The combo before the hit is shown when it is 0 or 10 and more, 10 and 11 as 010
            // and 011.
            std::vector<std::string> expected = {"ms", "sick"};
            if (k == 0) expected.push_back("num0");
            if (k == 10) expected.insert(expected.end(), {"num0", "num1", "num0"});
            if (k == 11) expected.insert(expected.end(), {"num0", "num1", "num1"});
            ASSERT_EQ(imagesOf(pieces), expected);

            const flixel::FlxSprite& rating = *pieces[1].sprite;
            EXPECT_NEAR(rating.scale.x, static_cast<int>(rating.frameWidth() * c.ratingScale) /
                                            static_cast<double>(rating.frameWidth()),
                        1e-12);
            EXPECT_DOUBLE_EQ(rating.alpha, 1);
            EXPECT_DOUBLE_EQ(rating.acceleration.y, 550);
            EXPECT_EQ(rating.antialiasing, c.digitScale < 1);
            EXPECT_EQ(rating.cameras, std::vector{play.camHUD});
            const flixel::FlxSprite& text = *pieces[0].sprite;
            EXPECT_DOUBLE_EQ(text.alpha, 1);
            EXPECT_DOUBLE_EQ(text.acceleration.y, 600);
            if (k == 0) {
                ratingX = rating.x, ratingY = rating.y, ratingScale = rating.scale.x, ratingWidth = rating.width;
            } else {
                // Apart from at most one frame of their random motion.
                EXPECT_NEAR(rating.x, ratingX, 10.0 / 120 + 1e-9);
                EXPECT_NEAR(rating.y, ratingY, 40.0 / 120);
                EXPECT_DOUBLE_EQ(rating.scale.x, ratingScale);
                EXPECT_DOUBLE_EQ(rating.width, ratingWidth);
            }
            for (size_t d = 2; d < pieces.size(); ++d) {
                const flixel::FlxSprite& digit = *pieces[d].sprite;
                EXPECT_NEAR(digit.scale.x, static_cast<int>(digit.frameWidth() * c.digitScale) /
                                               static_cast<double>(digit.frameWidth()),
                            1e-12);
                EXPECT_DOUBLE_EQ(digit.alpha, 1);
                EXPECT_GE(digit.acceleration.y, 200);
                EXPECT_LE(digit.acceleration.y, 300);
            }

            // Just before the next note all of it has faded and left; the timing text leaves
            // its slot empty for the next one, so the member list does not grow.
            playUntil(runner, 1000.0 + 2000 * k + 1900);
            EXPECT_TRUE(judgementPieces(play).empty());
            EXPECT_EQ(play.currentTimingShown, nullptr);
            ASSERT_EQ(play.members.size(), members + 1);
            EXPECT_EQ(play.members[pieces[0].slot], nullptr);
        }
    }
}

// A hit while the last judgement still shows: the old timing text leaves its slot empty and
// the new one takes it, below the new rating sprite.
TEST(PlayJudgement, OverlappingHitsShareOneTimingTextSlot) {
    auto chart = ChartBuilder("Timing").section(true, {{1000, 0}, {1100, 1}, {5000, 2}}).build();
    PlayRunner runner;
    auto options = optionsFor(chart);
    options.presses = perfectPresses(*chart);
    ASSERT_TRUE(runner.start(options));
    PlayState& play = runner.playState();
    playUntil(runner, 900);
    const size_t members = play.members.size();

    stepUntilJudged(runner, 1);
    const auto first = judgementPieces(play);
    ASSERT_EQ(imagesOf(first), (std::vector<std::string>{"ms", "sick", "num0"}));

    stepUntilJudged(runner, 2);
    const auto both = judgementPieces(play);
    ASSERT_EQ(imagesOf(both), (std::vector<std::string>{"ms", "sick", "num0", "sick"}));
    EXPECT_EQ(both[0].slot, first[0].slot);
    EXPECT_EQ(both[0].sprite, play.currentTimingShown.get());
    EXPECT_EQ(both[1].sprite, first[1].sprite);

    playUntil(runner, 3000);
    EXPECT_TRUE(judgementPieces(play).empty());
    EXPECT_EQ(play.members.size(), members + 1);
}
