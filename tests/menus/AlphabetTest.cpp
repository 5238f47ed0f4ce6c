#include "MenuTestSupport.h"

#include "AlphaCharacter.h"
#include "Alphabet.h"
#include "app/FlxState.h"

using namespace flixel;
using namespace menus_test;

namespace {

class AlphabetTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        game->start([] { return std::make_shared<FlxState>(); });
    }

    static std::string shownFrame(const FlxSprite& s) { return s.frame() ? s.frame()->name : ""; }
    static AlphaCharacter& letter(Alphabet& a, size_t i) { return static_cast<AlphaCharacter&>(*a.members.at(i)); }
};

struct GlyphCase {
    const char* ch;
    char mode; // b bold, l letter, n number, s symbol
    const char* prefix; // "" when the glyph keeps the atlas's first frame
};

TEST_F(AlphabetTest, EachCreatePicksTheFramesOfItsPrefix) {
    const GlyphCase cases[] = {
        {"q", 'b', "Q bold"},        {"Q", 'b', "Q bold"},          {"Q", 'l', "Q capital"},
        {"q", 'l', "q lowercase"},   {"7", 'n', "7"},               {".", 's', "period"},
        {"'", 's', "apostraphie"},   {"?", 's', "question mark"},   {"!", 's', "exclamation point"},
        {"#", 's', ""},              {"-", 's', ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ch) + " " + c.mode);
        AlphaCharacter g(0, 0);
        switch (c.mode) {
        case 'b': g.createBold(c.ch); break;
        case 'l': g.createLetter(c.ch); break;
        case 'n': g.createNumber(c.ch); break;
        default: g.createSymbol(c.ch); break;
        }
        if (*c.prefix == 0) {
            EXPECT_EQ(g.animation.curAnim, nullptr);
            EXPECT_EQ(shownFrame(g), "blank0000");
            continue;
        }
        ASSERT_NE(g.animation.curAnim, nullptr);
        EXPECT_EQ(g.animation.name(), c.ch);
        EXPECT_TRUE(shownFrame(g).starts_with(c.prefix)) << shownFrame(g);
        // The prefix must not reach into another glyph's frames.
        for (int index : g.animation.curAnim->frames)
            EXPECT_TRUE(g.frames()->frames[static_cast<size_t>(index)].name.starts_with(c.prefix));
    }
}

TEST_F(AlphabetTest, GlyphPlacementByKind) {
    AlphaCharacter bold(5, 7);
    bold.createBold("a");
    EXPECT_EQ(bold.y, 7);

    AlphaCharacter row2(5, 7);
    row2.row = 2;
    row2.createLetter("g");
    EXPECT_DOUBLE_EQ(row2.y, 110 - row2.height + 120);

    AlphaCharacter dot(5, 7);
    dot.createSymbol(".");
    EXPECT_EQ(dot.y, 57);
    AlphaCharacter hash(5, 7);
    hash.createSymbol("#");
    EXPECT_EQ(hash.y, 7);
}

struct SpacingCase {
    const char* text;
    double groupX;
    size_t letters;
    // Expected x of the second letter: first letter's right edge + gap (+ group x again).
    double gap;
    bool groupXAgain;
};

TEST_F(AlphabetTest, AddedTextSpacing) {
    const SpacingCase cases[] = {
        {"AB", 0, 2, 0, false},     {"A B", 0, 2, 40, false}, {"a-b", 0, 2, 40, false},
        {"a   b", 0, 2, 40, false}, {"ab 3", 0, 2, 0, false}, {"ok!", 0, 2, 0, false},
        {"AB", 100, 2, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto a = std::make_shared<Alphabet>(c.groupX, 0, c.text, false, false);
        ASSERT_EQ(a->members.size(), c.letters);
        auto& first = letter(*a, 0);
        EXPECT_DOUBLE_EQ(first.x, c.groupX);
        double expected = first.x + first.width + c.gap + (c.groupXAgain ? c.groupX : 0);
        EXPECT_DOUBLE_EQ(letter(*a, 1).x, expected);
    }
}

TEST_F(AlphabetTest, EmptyTextHasNoLettersAndNoTimer) {
    size_t timers = FlxTimer::globalManager.size();
    Alphabet added(0, 0, "", true, false);
    Alphabet typed(0, 0, "", false, true);
    typed.startTypedText();
    EXPECT_EQ(added.members.size(), 0u);
    EXPECT_EQ(typed.members.size(), 0u);
    EXPECT_EQ(FlxTimer::globalManager.size(), timers);
}

TEST_F(AlphabetTest, TypedTextRevealsOneCharacterPerTick) {
    // Every draw at the top of its range: no voice blip, 0.09 s between ticks.
    FlxG::random.setSequence({1.0});
    auto a = std::make_shared<Alphabet>(0, 0, "a3\nb", false, true);
    game->step(1, 0.045);
    EXPECT_EQ(a->members.size(), 0u);
    game->step(1, 0.01);
    ASSERT_EQ(a->members.size(), 1u) << "the first character comes after 0.05 s";
    auto& first = letter(*a, 0);
    EXPECT_DOUBLE_EQ(first.x, 90);

    game->step(8, 0.01);
    EXPECT_EQ(a->members.size(), 1u) << "then 0.09 s to the next";
    game->step(2, 0.01);
    ASSERT_EQ(a->members.size(), 2u) << "typed text draws digits";
    auto& digit = letter(*a, 1);
    EXPECT_DOUBLE_EQ(digit.x, first.x + first.width + 3);
    EXPECT_DOUBLE_EQ(digit.y, 55);

    // The line feed takes a tick of its own; the next letter starts the new line.
    game->step(20, 0.01);
    ASSERT_EQ(a->members.size(), 3u);
    auto& next = letter(*a, 2);
    EXPECT_DOUBLE_EQ(next.x, 90);
    EXPECT_EQ(next.row, 1);
    EXPECT_DOUBLE_EQ(next.y, 110 - next.height + 60);
    EXPECT_DOUBLE_EQ(a->yMulti, 2);
}

TEST_F(AlphabetTest, TypedTextOutlivedByItsTimerIsLeftAlone) {
    FlxG::random.setSequence({1.0});
    {
        Alphabet gone(0, 0, "abc", false, true);
    }
    game->step(30, 0.01);
    SUCCEED();
}

TEST_F(AlphabetTest, MenuItemGlidesToItsRow) {
    struct Row {
        double targetY, x, y;
    };
    for (Row r : {Row{0, 90, 345.6}, Row{1, 110, 501.6}, Row{-1, 70, 189.6}}) {
        SCOPED_TRACE(r.targetY);
        auto a = std::make_shared<Alphabet>(0, 0, "Song", true, false);
        a->isMenuItem = true;
        a->targetY = r.targetY;
        a->update(FRAME);
        EXPECT_NEAR(a->y, r.y * 0.3, 1e-9) << "30 % of the way per frame";
        for (int i = 0; i < 200; ++i) a->update(FRAME);
        EXPECT_NEAR(a->x, r.x, 1e-6);
        EXPECT_NEAR(a->y, r.y, 1e-6);
        EXPECT_NEAR(a->members[0]->y - a->y, 0, 1e-6) << "letters move with the group";
    }
}

} // namespace

// A row skips its letters only when none of them would reach the view: rows at and across
// the edges draw exactly what their letters draw one by one.
TEST_F(AlphabetTest, RowsSkipTheirLettersOnlyOutsideTheView) {
    auto quadsOf = [](const std::function<void()>& draw) {
        FlxG::cameras.lock();
        const size_t before = FlxG::camera->drawList().quadCount();
        draw();
        return FlxG::camera->drawList().quadCount() - before;
    };
    // A bold row is about 70 pixels high; the view is 1280 x 720.
    for (double y : {300.0, -69.0, -60.0, 715.0, -400.0, 1200.0}) {
        for (double x : {100.0, -500.0, 1275.0}) {
            Alphabet row(x, y, "Gameplay", true, false);
            const size_t letters = quadsOf([&] { row.group.draw(); });
            EXPECT_EQ(quadsOf([&] { row.draw(); }), letters) << x << ", " << y;
        }
    }
    Alphabet seen(100, 300, "Gameplay", true, false);
    EXPECT_GT(quadsOf([&] { seen.draw(); }), 0u);
}

// A row that waits for the view builds its letters as it nears it and from then on shows
// what a row built at once shows: the same letters, places, size and animation frames.
TEST_F(AlphabetTest, AWaitingRowMatchesARowBuiltAtOnce) {
    struct Case {
        double startY, targetY;
        int frames;
        bool built; // whether the waiting row has its letters by the end
    };
    for (Case c : {Case{5000, 0, 60, true}, Case{5000, 40, 60, false}, Case{300, 0, 1, true}, Case{-9000, -2, 37, true}}) {
        SCOPED_TRACE(c.startY);
        auto eager = std::make_shared<Alphabet>(0, c.startY, "Gameplay", true, false);
        auto waiting = std::make_shared<Alphabet>(0, c.startY, "Gameplay", true, false, true);
        EXPECT_TRUE(waiting->members.empty());
        for (auto& row : {eager, waiting}) {
            row->isMenuItem = true;
            row->targetY = c.targetY;
            row->setAlpha(0.6);
        }
        for (int i = 0; i < c.frames; ++i) {
            eager->update(FRAME);
            waiting->update(FRAME);
        }
        EXPECT_EQ(!waiting->lettersWaiting(), c.built);
        waiting->buildLetters();
        EXPECT_NEAR(waiting->width, eager->width, 1e-6);
        EXPECT_NEAR(waiting->height, eager->height, 1e-6);
        ASSERT_EQ(waiting->members.size(), eager->members.size());
        for (size_t i = 0; i < eager->members.size(); ++i) {
            const FlxSprite& a = *eager->members[i];
            const FlxSprite& b = *waiting->members[i];
            EXPECT_NEAR(b.x, a.x, 1e-6) << i;
            EXPECT_NEAR(b.y, a.y, 1e-6) << i;
            EXPECT_NEAR(b.alpha, a.alpha, 1e-9) << i;
            EXPECT_EQ(shownFrame(b), shownFrame(a)) << i;
        }
    }
}
