/*
 * Checks how command-line arguments become window attributes. Known window options are parsed into
 * their fields, other name=value pairs land in parameters, and an argument without an equals sign
 * is dropped.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using namespace flixel;

namespace {

TEST(CommandLine, WindowOptions) {
    WindowAttributes a;
    // Already present, so the later keep=new must not replace it.
    a.parameters["keep"] = "old";
    // Single or double quotes around a value are stripped before it is parsed. A y that is not a
    // number leaves the field unset, and an unknown window option is kept under its full name,
    // dashes included.
    CommandLine::apply({"--window-fullscreen=true", "--window-resizable=false", "--window-borderless=1",
                        "--window-vsync='true'", "--window-stencil-buffer=false", "--window-depth=false",
                        "--window-width=1920", "--window-height=\"1080\"", "--window-x=-5", "--window-colorDepth=16",
                        "--window-antialiasing=4", "--window-renderer=opengl", "--window-render-version=3.3",
                        "--window-background=null", "foo=bar", "keep=new", "--window-unknown=7", "noequals",
                        "--window-y=abc"},
                       a);
    EXPECT_TRUE(a.fullscreen);
    EXPECT_FALSE(a.resizable);
    // Flags are true only for "true".
    EXPECT_FALSE(a.borderless);
    EXPECT_TRUE(a.context.vsync);
    EXPECT_FALSE(a.context.stencil);
    EXPECT_FALSE(a.context.depth);
    EXPECT_EQ(a.width, 1920);
    EXPECT_EQ(a.height, 1080);
    EXPECT_EQ(a.x, -5);
    EXPECT_FALSE(a.y.has_value());
    EXPECT_EQ(a.context.colorDepth, 16);
    EXPECT_EQ(a.context.antialiasing, 4);
    EXPECT_EQ(a.context.type, "opengl");
    EXPECT_EQ(a.context.version, "3.3");
    EXPECT_FALSE(a.context.background.has_value());
    EXPECT_EQ(a.parameters.at("foo"), "bar");
    EXPECT_EQ(a.parameters.at("keep"), "old");
    EXPECT_EQ(a.parameters.at("--window-unknown"), "7");
    EXPECT_EQ(a.parameters.count("noequals"), 0u);
    // Nothing else moved.
    EXPECT_FALSE(a.hidden);
    EXPECT_TRUE(a.context.hardware);
}

// Decimal and hexadecimal are both read. "null" means no background at all, whereas a word that is
// not a number becomes 0, which is a value.
TEST(CommandLine, BackgroundTakesANumber) {
    struct Case {
        const char* argument;
        std::optional<int> background;
    } table[] = {
        {"--window-background=255", 255},
        {"--window-background=0xFF8800", 0xFF8800},
        {"--window-background=null", std::nullopt},
        {"--window-background=blue", 0},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.argument);
        WindowAttributes a;
        CommandLine::apply({c.argument}, a);
        EXPECT_EQ(a.context.background, c.background);
    }
}

TEST(CommandLine, SkipsTheProgramName) {
    const char* argv[] = {"--window-width=99", "--window-height=77"};
    WindowAttributes a;
    // The first entry stands where the program name would, so its 99 is ignored and the width
    // keeps its default of 1280.
    CommandLine::apply(2, argv, a);
    EXPECT_EQ(a.width, 1280);
    EXPECT_EQ(a.height, 77);
}

} // namespace
