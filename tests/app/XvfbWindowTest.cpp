#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/Application.h"
#include "app/FlxG.h"
#include "app/FlxGame.h"
#include "app/FlxState.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/LogCapture.h"

using namespace flixel;

namespace {

// An X server of its own with one 1000 x 720 screen, stopped with the test.
class XServer {
public:
    explicit XServer(const std::string& screen) {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        // Xvfb picks a free display itself and writes its number to the pipe, so parallel runs
        // never share a server.
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            // The server goes with the test process, however that ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
                  "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            return;
        }
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return;
        display = std::string(":").append(number);
        connection = XOpenDisplay(display.c_str());
    }
    ~XServer() {
        if (connection) XCloseDisplay(connection);
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    bool ready() const { return connection != nullptr; }

    // The one top-level window (there is no window manager to add frames).
    ::Window topWindow() const {
        ::Window root = 0, parent = 0, *children = nullptr, found = 0;
        unsigned count = 0;
        if (XQueryTree(connection, DefaultRootWindow(connection), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count; ++i) {
                XWindowAttributes a;
                if (XGetWindowAttributes(connection, children[i], &a) && a.map_state == IsViewable) found = children[i];
            }
            if (children) XFree(children);
        }
        return found;
    }
    bool size(::Window w, int& width, int& height) const {
        XWindowAttributes a;
        XSync(connection, False);
        if (!XGetWindowAttributes(connection, w, &a)) return false;
        width = a.width;
        height = a.height;
        return true;
    }

    std::string display;
    Display* connection = nullptr;
    pid_t pid = -1;
};

// A real window on a small X display: it opens scaled down to fit with the game area whole,
// full screen really covers the display and gives the window back, and a window destroyed by
// another client ends the game as a close does.
TEST(XvfbWindow, FitsASmallDisplayTogglesFullScreenAndSurvivesAnOutsideClose) {
    XServer x("1000x720x24");
    if (!x.ready()) GTEST_SKIP() << "no Xvfb here";
    setenv("DISPLAY", x.display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // The private X server has no session bus: with none named, SDL's D-Bus client would try to
    // start one for that display (and libdbus loses a kilobyte when that fails).
    const char* busBefore = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!busBefore) setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/marrowtune-test-bus", 1);
    support::LogCapture log;
    {
        Application app(std::make_unique<SdlPlatform>());
        WindowAttributes attributes;
        attributes.width = 1280;
        attributes.height = 720;
        attributes.resizable = true;
        attributes.title = "xvfb window test";
        ASSERT_TRUE(app.createWindow(attributes));
        EXPECT_EQ(app.platform().stageWidth(), 992);
        EXPECT_EQ(app.platform().stageHeight(), 558);

        FlxGame game(1280, 720, [] { return std::make_shared<FlxState>(); }, -1, 60, 60, true, false);
        game.start();
        EXPECT_EQ(FlxG::width, 1280);
        EXPECT_EQ(FlxG::height, 720);
        for (int i = 0; i < 10; ++i) game.step(1.0 / 60);
        const ::Window w = x.topWindow();
        ASSERT_NE(w, 0u);
        int width = 0, height = 0;
        ASSERT_TRUE(x.size(w, width, height));
        EXPECT_EQ(width, 992);
        EXPECT_EQ(height, 558);

        // Two rounds: the second toggle must come out as right as the first.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            FlxG::setFullscreen(true);
            for (int i = 0; i < 10; ++i) game.step(1.0 / 60);
            ASSERT_TRUE(x.size(w, width, height));
            EXPECT_EQ(width, 1000);
            EXPECT_EQ(height, 720);
            EXPECT_EQ(game.frameInfo().windowWidth, 1000);
            EXPECT_EQ(game.frameInfo().windowHeight, 720);
            EXPECT_EQ(game.frameInfo().viewportWidth, 1000);
            EXPECT_EQ(game.frameInfo().viewportY, (720 - game.frameInfo().viewportHeight) / 2);

            FlxG::setFullscreen(false);
            for (int i = 0; i < 10; ++i) game.step(1.0 / 60);
            ASSERT_TRUE(x.size(w, width, height));
            EXPECT_EQ(width, 992);
            EXPECT_EQ(height, 558);
            EXPECT_EQ(game.frameInfo().windowWidth, 992);
        }

        // Another client destroys the window; the game sees a close and quits with 0.
        XDestroyWindow(x.connection, w);
        XSync(x.connection, False);
        for (int i = 0; i < 120 && !game.quitRequested(); ++i) game.step(1.0 / 60);
        EXPECT_TRUE(game.quitRequested());
    }
    EXPECT_TRUE(log.contains("closed from outside"));
    unsetenv("SDL_VIDEODRIVER");
    if (!busBefore) unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

// With no system opener on the search path the browser request fails with a log line.
TEST(SdlOpenURL, MissingOpenerIsLogged) {
    const char* before = std::getenv("PATH");
    const std::string saved = before ? before : "";
    setenv("PATH", "/nonexistent-folder", 1);
    support::LogCapture log;
    SdlPlatform platform;
    EXPECT_FALSE(platform.openURL("https://example.org/tip"));
    EXPECT_TRUE(log.contains("no system opener"));
    setenv("PATH", saved.c_str(), 1);
}

} // namespace
