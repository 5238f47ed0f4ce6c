/*
 * Feeds the frame counter made-up times in milliseconds, either straight through countFrame or
 * through an ENTER_FRAME event with a replaced clock, and checks the rate, the text and the
 * colour. No real time passes, so the expected rates are exact. The last test measures a plain
 * TextField instead.
 */
#include <gtest/gtest.h>

#include "app/Event.h"
#include "display/BitmapData.h"
#include "text/FPS.h"

using namespace flixel;

TEST(FPS, StartsEmptyAtItsPlace) {
    FPS fps(10, 3, 0xFFFFFF);
    EXPECT_EQ(fps.x, 10);
    EXPECT_EQ(fps.y, 3);
    EXPECT_EQ(fps.text(), "FPS: ");
    EXPECT_EQ(fps.currentFPS, 0);
    EXPECT_EQ(fps.textColor(), 0xFFFFFFu);
}

TEST(FPS, SteadyRateShowsFramesOfTheLastSecond) {
    FPS fps;
    // 100 frames a second for two seconds.
    for (int i = 0; i <= 200; ++i) fps.countFrame(i * 10.0);
    // At 2000 ms the window holds the frames from 1010 to 2000, which makes 100. The frame at 1000
    // is exactly one second old and must already be out, or this would read 101.
    EXPECT_EQ(fps.currentFPS, 100);
    EXPECT_EQ(fps.text(), "FPS: 100");
}

// n = round((this frame's count + the previous frame's count) / 2).
TEST(FPS, AveragesWithThePreviousFrameCount) {
    struct Step {
        double atMs;
        int expected;
    };
    FPS fps;
    // The first frames: counts 1, 2, 3 against 0, 1, 2 round half up.
    const Step start[] = {{0, 1}, {10, 2}, {20, 3}};
    for (const Step& s : start) {
        fps.countFrame(s.atMs);
        EXPECT_EQ(fps.currentFPS, s.expected) << s.atMs;
    }
    for (int i = 3; i <= 150; ++i) fps.countFrame(i * 10.0);
    ASSERT_EQ(fps.currentFPS, 100);
    // A 500 ms hitch: 50 frames left in the window plus this one, against 100 before.
    fps.countFrame(2000);
    EXPECT_EQ(fps.currentFPS, 76);  // round((51 + 100) / 2) = round(75.5)
    EXPECT_EQ(fps.text(), "FPS: 76");
    fps.countFrame(2010);
    EXPECT_EQ(fps.currentFPS, 51);  // 49 old frames and two new ones, twice
}

TEST(FPS, EnterFrameReadsTheClock) {
    FPS fps;
    double now = 0;
    // The clock reads now by reference, so each assignment in the loop moves time for the event
    // that follows it.
    fps.setClock([&] { return now; });
    Event frame(Event::ENTER_FRAME);
    for (int i = 0; i < 240; ++i) {
        now = i * (1000.0 / 120);
        fps.dispatchEvent(frame);
    }
    EXPECT_EQ(fps.currentFPS, 120);
    EXPECT_EQ(fps.text(), "FPS: 120");
}

TEST(FPS, ColourIsTheRgbOfAnArgb) {
    FPS fps;
    fps.setTextColor(0xFF9400D3);
    EXPECT_EQ(fps.textColor(), 0x9400D3u);
    fps.countFrame(0);
    const BitmapData* bmp = fps.bitmapData();
    ASSERT_NE(bmp, nullptr);
    bool coloured = false;
    // Only fully opaque pixels are compared, since the blended edge of a glyph may hold another
    // alpha.
    for (uint32_t p : bmp->data()) coloured = coloured || ((p >> 24) == 255 && (p & 0xFFFFFF) == 0x9400D3);
    EXPECT_TRUE(coloured);
}

TEST(TextField, WidthFollowsTheText) {
    TextField field;
    const double empty = field.width();
    field.setText("FPS: 1");
    const double one = field.width();
    field.setText("FPS: 100");
    EXPECT_GT(one, empty);
    EXPECT_GT(field.width(), one);
    EXPECT_GT(field.height(), 0);
    // A set field width replaces the measured one, whatever the text needs.
    field.setFieldWidth(200);
    EXPECT_EQ(field.width(), 200);
}
