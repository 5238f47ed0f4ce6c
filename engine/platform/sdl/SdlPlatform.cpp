/*
 * Runs the game's window on SDL2: it opens the window with an OpenGL context, turns SDL events
 * into InputEvents, keeps time, and handles full screen, message boxes and the browser. openWindow
 * comes first, since much of the rest does nothing or returns zero until it has succeeded. Events
 * flow from SDL through collect and translate into the pending list, which pollEvents hands to the
 * game; sleepMs feeds the same list between frames. On X11 an error handler shares file-level
 * flags with collect, so a window destroyed by another client ends up as a Quit event.
 */
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "input/FlxGamepadInputID.h"
#include "input/FlxKey.h"
#include "platform/WindowFit.h"
#include "platform/sdl/WindowIcon.h"
#include "render/GLRenderer.h"
#include "render/NullRenderer.h"
#include "util/Log.h"

namespace flixel {

namespace {
// Longest nap between two looks at the event queue while waiting for the next frame.
constexpr double EVENT_SLICE_MS = 1.0;

// X errors: a request on our window after the X server destroyed it (another client closed
// it) means the window is gone, which ends the game like a close does; every other error goes
// to the handler that was there before (SDL's, which ends the program).
unsigned long ourWindow = 0;
// Set inside the X error handler and read by collect. Xlib passes no user pointer to the handler,
// so this state has to live outside the class.
bool windowLost = false;
XErrorHandler previousHandler = nullptr;

// Runs in the middle of some Xlib call, where sending further X requests is not allowed, so it
// only sets a flag; collect turns that into a Quit event later.
int onXError(Display* display, XErrorEvent* error) {
    // The zero test keeps errors that carry resource id 0 from matching before any window is
    // watched.
    if ((error->error_code == BadWindow || error->error_code == BadDrawable) && ourWindow != 0 &&
        error->resourceid == ourWindow) {
        // Several requests may fail for the same dead window; only the first is logged.
        if (!windowLost) FLX_TRACE("the window was closed from outside");
        windowLost = true;
        return 0;
    }
    return previousHandler ? previousHandler(display, error) : 0;
}

// Called once the window exists, as it needs its X id. Under another video driver, such as
// Wayland, it returns early and no handler is installed.
void watchX11Window(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo checks this version and fails if it is not filled in beforehand.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    ourWindow = info.info.x11.window;
    windowLost = false;
    XErrorHandler before = XSetErrorHandler(onXError);
    // If our handler was already in place, the saved one is kept. Storing onXError here would make
    // it forward foreign errors to itself without end.
    if (before != onXError) previousHandler = before;
}

// An executable of that name in one of the folders of PATH.
bool onSearchPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest(path);
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        // With no colon left, find gives npos and substr takes the whole remainder.
        // "/usr/bin:/bin" yields "/usr/bin", then "/bin", after which rest is empty and the loop
        // ends.
        const std::string_view entry = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // An empty entry is the working folder.
        std::string candidate(entry.empty() ? std::string_view(".") : entry);
        candidate.append("/").append(program);
        if (access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

// Cosmetic only: a failure leaves the window without this icon and is not reported.
void setIcon(SDL_Window* window) {
    const int size = WindowIcon::SIZES[0];
    std::vector<uint32_t> pixels = WindowIcon::draw(size);
    // The surface borrows the pixel memory instead of copying it, so the vector must outlive the
    // surface. A row is size * 4 bytes, 1024 for the 256 pixel icon, and ARGB8888 matches the
    // 0xAARRGGBB words that draw returns.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    // SDL keeps its own copy of the icon, so the surface can go at once.
    SDL_FreeSurface(surface);
}
} // namespace

// The performance counter works before SDL_Init, so ticksMs is usable from construction on. At a
// frequency of 1,000,000,000 a tick is 0.000001 ms.
SdlPlatform::SdlPlatform() {
    counterStart = SDL_GetPerformanceCounter();
    counterMsPerTick = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Tears down in reverse order of dependence: controllers, renderer, context, window, then SDL
// itself.
SdlPlatform::~SdlPlatform() {
    for (auto& [id, controller] : controllers) SDL_GameControllerClose(controller);
    controllers.clear();
    // The renderer's GL objects go before their context.
    glRenderer.reset();
    if (glContext) SDL_GL_DeleteContext(glContext);
    if (window) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        // The display has to be fetched while the window still exists; afterwards there is nothing
        // to ask SDL about.
        Display* display = SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 ? info.info.x11.display
                                                                                                : nullptr;
        SDL_DestroyWindow(window);
        // Errors for a window destroyed from outside must arrive while our handler is in place;
        // SDL puts the default one (which ends the program) back when it shuts down.
        if (display) XSync(display, False);
    }
    // Skipped when openWindow never got SDL started.
    if (videoReady) SDL_Quit();
}

bool SdlPlatform::openWindow(const WindowAttributes& a) {
    // A second call keeps the open window and ignores the new attributes.
    if (window) return true;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        // Without controllers, at least the window.
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            FLX_TRACE(std::string("SDL could not start: ") + SDL_GetError());
            return false;
        }
        FLX_TRACE("game controllers are not available");
    }
    videoReady = true;

    const ContextAttributes& c = a.context;
    // These attributes must be set before SDL_CreateWindow, because the pixel format (the visual,
    // on X11) is chosen when the window is created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A depth of 24 or 32 asks for 8 bits in each of red, green and blue; 16 asks for 5, 6 and 5.
    const int channel = c.colorDepth >= 24 ? 8 : 5;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channel == 8 ? 8 : 6);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, c.depth ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, c.stencil ? 8 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, c.antialiasing > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, std::max(0, c.antialiasing));

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (a.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (a.borderless) flags |= SDL_WINDOW_BORDERLESS;
    flags |= a.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (a.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    if (a.minimized) flags |= SDL_WINDOW_MINIMIZED;
    if (a.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (a.allowHighDPI) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (a.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // Each side falls back on its own: width 0 with height 600 opens at 1280 x 600.
    int w = a.width > 0 ? a.width : 1280, h = a.height > 0 ? a.height : 720;
    // A display smaller than the window: the largest window of the same ratio that fits its
    // usable area, so the game area stays whole and the picture keeps its proportions.
    SDL_Rect usable{0, 0, 0, 0};
    bool shrunk = false;
    // Measured against display 0. If the bounds cannot be read, the requested size stands.
    if (!a.fullscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const WindowFit::Size fitted = WindowFit::fit(w, h, usable.w, usable.h);
        if (fitted.width != w || fitted.height != h) {
            FLX_TRACE("the display's usable area is " + std::to_string(usable.w) + " x " + std::to_string(usable.h) +
                      ": the window opens at " + std::to_string(fitted.width) + " x " + std::to_string(fitted.height));
            w = fitted.width;
            h = fitted.height;
            shrunk = true;
        }
    }
    // A position given by the caller wins. Otherwise a shrunk window is centred in the usable
    // area: 1200 wide in an area that starts at 0 and is 1366 wide gives x = 83. A window that was
    // not shrunk is left for the system to place.
    const int x = a.x ? *a.x : shrunk ? usable.x + (usable.w - w) / 2 : SDL_WINDOWPOS_UNDEFINED;
    const int y = a.y ? *a.y : shrunk ? usable.y + (usable.h - h) / 2 : SDL_WINDOWPOS_UNDEFINED;
    window = SDL_CreateWindow(a.title.c_str(), x, y, w, h, flags);
    if (!window && c.antialiasing > 0) {
        // A visual with multisampling may not exist: try again without.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        window = SDL_CreateWindow(a.title.c_str(), x, y, w, h, flags);
    }
    if (!window) {
        FLX_TRACE(std::string("the window could not be created: ") + SDL_GetError());
        return false;
    }
    setIcon(window);
    watchX11Window(window);
    fullscreenOn = a.fullscreen;
    // Kept even when opening in full screen, so that setFullscreen(false) has a size to return to.
    windowedW = w;
    windowedH = h;

    glContext = SDL_GL_CreateContext(window);
    if (!glContext) {
        FLX_TRACE(std::string("no OpenGL 3.3 core context (nothing will be drawn): ") + SDL_GetError());
    } else {
        // The swap interval and the renderer's start both act on the current context, so this
        // comes before them.
        SDL_GL_MakeCurrent(window, glContext);
        // Being refused matters only if vsync was wanted; failing to turn it off passes silently.
        if (SDL_GL_SetSwapInterval(c.vsync ? 1 : 0) != 0 && c.vsync) FLX_TRACE("vsync is not available");
        glRenderer = std::make_unique<GLRenderer>();
        if (!glRenderer->init()) {
            FLX_TRACE("the OpenGL renderer could not start (nothing will be drawn)");
            // An empty pointer is what makes renderer() choose the fallback. The context stays, so
            // present still swaps buffers.
            glRenderer.reset();
        }
    }
    return true;
}

// Before openWindow this already returns the null renderer, created on first use. A reference
// taken then keeps pointing at that one even after the GL renderer starts, so ask again once the
// window is open.
Renderer& SdlPlatform::renderer() {
    if (glRenderer) return *glRenderer;
    if (!fallbackRenderer) fallbackRenderer = std::make_unique<NullRenderer>();
    return *fallbackRenderer;
}

void SdlPlatform::present() {
    if (window && glContext) SDL_GL_SwapWindow(window);
}

// Counts drawable pixels, which on a high-DPI display can exceed the window size in points. Zero
// without a window.
int SdlPlatform::stageWidth() const {
    if (!window) return 0;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return w;
}

int SdlPlatform::stageHeight() const {
    if (!window) return 0;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return h;
}

void SdlPlatform::setFullscreen(bool on) {
    // Compared with our own flag, not SDL's, so repeating the current state posts no extra Resize
    // event.
    if (!window || on == fullscreenOn) return;
    if (on) {
        // Read before the switch; afterwards SDL would report the full-screen geometry.
        SDL_GetWindowPosition(window, &windowedX, &windowedY);
        SDL_GetWindowSize(window, &windowedW, &windowedH);
    }
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        FLX_TRACE(std::string("full screen could not be changed: ") + SDL_GetError());
        return;
    }
    // Changed only after SDL agreed, so a failed switch can be tried again. settleSize reads this
    // flag, hence the order.
    fullscreenOn = on;
    if (!on) {
        SDL_SetWindowSize(window, windowedW, windowedH);
        SDL_SetWindowPosition(window, windowedX, windowedY);
    }
    settleSize();
}

void SdlPlatform::settleSize() {
    // Without a window manager the X server does not resize the window for full screen, though
    // SDL already counts it at the desktop's size: then size it ourselves.
    if (fullscreenOn) {
        SDL_DisplayMode desktop;
        // A negative index means SDL could not tell, and display 0 is used.
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetDesktopDisplayMode(display, &desktop) == 0 && SDL_GetWindowWMInfo(window, &info) &&
            info.subsystem == SDL_SYSWM_X11) {
            XWindowAttributes real;
            // Waits until the server has handled the full-screen requests, so the size read next
            // is the real one and not a stale one.
            XSync(info.info.x11.display, False);
            if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &real) &&
                (real.width != desktop.w || real.height != desktop.h)) {
                // The desktop mode has a size but no place. A second monitor to the right of a
                // 1920 wide one has its bounds at x = 1920, and the window must move there; 0, 0
                // serves if the bounds cannot be read.
                SDL_Rect bounds{0, 0, desktop.w, desktop.h};
                SDL_GetDisplayBounds(display, &bounds);
                XMoveResizeWindow(info.info.x11.display, info.info.x11.window, bounds.x, bounds.y,
                                  static_cast<unsigned>(desktop.w), static_cast<unsigned>(desktop.h));
                XSync(info.info.x11.display, False);
            }
        }
    }
    // The game reads the new size from the size event, as after any resize.
    InputEvent e;
    // Goes straight into pending, so the game sees it at the next pollEvents. SDL may report the
    // same change as well, so two Resize events for one switch are normal.
    e.type = InputEventType::Resize;
    e.timeMs = ticksMs();
    e.x = stageWidth();
    e.y = stageHeight();
    pending.push_back(e);
}

bool SdlPlatform::isFullscreen() const {
    // Asks SDL for the window's present state rather than using fullscreenOn.
    return window && (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlPlatform::setCursorVisible(bool visible) {
    // The cursor belongs to SDL's video part, which must be running.
    if (videoReady) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

double SdlPlatform::ticksMs() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - counterStart) * counterMsPerTick;
}

// The deadline is fixed at the start, so naps that overrun do not add up: 2.5 ms takes slices of
// about 1, 1 and 0.5. Events are collected at least once, even for zero or negative ms.
void SdlPlatform::sleepMs(double ms) {
    const double until = ticksMs() + ms;
    for (;;) {
        collect();
        const double left = until - ticksMs();
        if (left <= 0) break;
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(std::min(left, EVENT_SLICE_MS)));
    }
}

// Appends in order of arrival and leaves what out already holds; clearing pending makes sure each
// event is delivered once.
void SdlPlatform::pollEvents(std::vector<InputEvent>& out) {
    collect();
    out.insert(out.end(), pending.begin(), pending.end());
    pending.clear();
}

// Empties SDL's queue into pending. The time stamp is the moment an event is taken from the queue,
// which is why sleepMs calls this every slice.
void SdlPlatform::collect() {
    if (!videoReady) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) translate(event, ticksMs());
    // Checked after the loop, because polling talks to the X server and may itself bring in the
    // error. windowLost stays set, so lostReported limits this to one Quit.
    if (windowLost && !lostReported) {
        lostReported = true;
        InputEvent quit;
        quit.type = InputEventType::Quit;
        quit.timeMs = ticksMs();
        pending.push_back(quit);
    }
}

void SdlPlatform::mouseToStage(double& x, double& y) const {
    // Mouse positions come in window points; the stage counts drawable pixels.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    // A size of zero would divide by zero, so the position is then left as it is. With a 1280 wide
    // window and 2560 drawable pixels, x = 100 becomes 200.
    if (ww > 0 && wh > 0) {
        x *= static_cast<double>(stageWidth()) / ww;
        y *= static_cast<double>(stageHeight()) / wh;
    }
}

// A case that breaks reaches the push_back at the end; one that returns drops the event, as with
// keys and buttons that have no game code.
void SdlPlatform::translate(const SDL_Event& ev, double timeMs) {
    InputEvent e;
    e.timeMs = timeMs;
    switch (ev.type) {
        case SDL_QUIT:
            e.type = InputEventType::Quit;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            e.type = ev.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            e.key = translateKey(ev.key.keysym.sym);
            e.repeat = ev.key.repeat != 0;
            if (e.key < 0) return;
            break;
        case SDL_TEXTINPUT:
            e.type = InputEventType::TextInput;
            // Copies at most one byte less than the buffer holds, leaving the last for the
            // terminator; memcpy itself writes none.
            std::memcpy(e.text, ev.text.text, strnlen(ev.text.text, sizeof(e.text) - 1));
            break;
        case SDL_MOUSEMOTION:
            e.type = InputEventType::MouseMove;
            e.x = ev.motion.x;
            e.y = ev.motion.y;
            mouseToStage(e.x, e.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            e.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp;
            e.button = translateMouseButton(ev.button.button);
            e.x = ev.button.x;
            e.y = ev.button.y;
            mouseToStage(e.x, e.y);
            if (e.button < 0) return;
            break;
        case SDL_MOUSEWHEEL: {
            e.type = InputEventType::MouseWheel;
            // SDL reports reversed amounts when the system flips scrolling; multiplying by -1
            // undoes that.
            const double flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            e.x = ev.wheel.x * flip;
            e.y = ev.wheel.y * flip;
            e.value = e.y;
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // In this event alone, which is a device index; the other controller events carry the
            // instance id. The id is therefore looked up from the opened pad and used as the map
            // key.
            SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which);
            if (!pad) return;
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // A controller already open (SDL may announce it twice at start) is not added again.
            if (controllers.count(id)) {
                // Opening an open controller raises its reference count, so this close drops only
                // the extra reference and the stored pointer stays valid.
                SDL_GameControllerClose(pad);
                return;
            }
            controllers[id] = pad;
            e.type = InputEventType::GamepadAdded;
            e.deviceId = id;
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers.find(ev.cdevice.which);
            // A pad that was never opened was not announced to the game, so its removal is not
            // either.
            if (it == controllers.end()) return;
            SDL_GameControllerClose(it->second);
            controllers.erase(it);
            e.type = InputEventType::GamepadRemoved;
            e.deviceId = ev.cdevice.which;
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const FlxGamepadInputID id = gamepadInputFromSdlButton(ev.cbutton.button);
            if (id == FlxGamepadInputID::NONE) return;
            e.type = ev.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::GamepadButtonDown
                                                         : InputEventType::GamepadButtonUp;
            e.deviceId = ev.cbutton.which;
            e.button = static_cast<int>(id);
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            e.type = InputEventType::GamepadAxis;
            e.deviceId = ev.caxis.which;
            // Here button carries SDL's axis number, whereas button events carry a
            // FlxGamepadInputID.
            e.button = ev.caxis.axis;
            // Axes run from -32768 to 32767, so full negative would give about -1.00003 without
            // the clamp.
            e.value = std::clamp(ev.caxis.value / 32767.0, -1.0, 1.0);
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: e.type = InputEventType::FocusGained; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: e.type = InputEventType::FocusLost; break;
                // Sent for changes made by the program as well as by the user. The size is read
                // anew because the event's own numbers are in window points.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    e.type = InputEventType::Resize;
                    e.x = stageWidth();
                    e.y = stageHeight();
                    break;
                default: return;
            }
            break;
        default:
            return;
    }
    pending.push_back(e);
}

void SdlPlatform::showMessageBox(const std::string& title, const std::string& text) {
    // Logged first, so the text survives even where no box can be shown.
    FLX_TRACE(title + ": " + text);
    // Only the exact title "Error" selects the error style.
    const Uint32 flags = title == "Error" ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    if (SDL_ShowSimpleMessageBox(flags, title.c_str(), text.c_str(), window) != 0)
        FLX_TRACE(std::string("the message box could not be shown: ") + SDL_GetError());
}

bool SdlPlatform::openURL(const std::string& url) {
#if defined(__linux__)
    // SDL starts the desktop's opener in a process of its own and reports success even when
    // there is no opener to start: look for it first.
    if (!onSearchPath("xdg-open")) {
        FLX_TRACE("the browser could not be opened: no system opener (xdg-open) is installed");
        return false;
    }
#endif
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    FLX_TRACE(std::string("the browser could not be opened: ") + SDL_GetError());
    return false;
}

// Gives the X window id in hexadecimal behind a prefix, such as "x11:3a00007" for id 0x3a00007.
// Without a window, or under another window system, the string is empty.
std::string SdlPlatform::nativeWindowHandle() const {
    if (!window) return {};
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return {};
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) {
        char text[32];
        std::snprintf(text, sizeof text, "x11:%lx", static_cast<unsigned long>(info.info.x11.window));
        return text;
    }
#endif
    return {};
}

int SdlPlatform::translateMouseButton(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_MIDDLE: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        default: return -1;
    }
}

int SdlPlatform::translateKey(int k) {
    // The range tests rely on both sides numbering these keys consecutively: SDLK_c is two past
    // SDLK_a and so becomes FlxKey::A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<int>(FlxKey::A) + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<int>(FlxKey::ZERO) + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<int>(FlxKey::F1) + (k - SDLK_F1);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<int>(FlxKey::NUMPADONE) + (k - SDLK_KP_1);
    auto code = [](FlxKey key) { return static_cast<int>(key); };
    switch (k) {
        // SDL numbers keypad 0 after keypad 9, so it cannot join the range above.
        case SDLK_KP_0: return code(FlxKey::NUMPADZERO);
        case SDLK_KP_MULTIPLY: return code(FlxKey::NUMPADMULTIPLY);
        case SDLK_KP_PLUS: return code(FlxKey::NUMPADPLUS);
        case SDLK_KP_MINUS: return code(FlxKey::NUMPADMINUS);
        case SDLK_KP_PERIOD: return code(FlxKey::NUMPADPERIOD);
        case SDLK_KP_DIVIDE: return code(FlxKey::NUMPADSLASH);
        case SDLK_KP_ENTER: return code(FlxKey::ENTER);
        case SDLK_RETURN: return code(FlxKey::ENTER);
        case SDLK_ESCAPE: return code(FlxKey::ESCAPE);
        case SDLK_SPACE: return code(FlxKey::SPACE);
        case SDLK_BACKSPACE: return code(FlxKey::BACKSPACE);
        case SDLK_TAB: return code(FlxKey::TAB);
        // Left and right modifiers share one code, so the game cannot tell the sides apart.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return code(FlxKey::SHIFT);
        case SDLK_LCTRL:
        case SDLK_RCTRL: return code(FlxKey::CONTROL);
        case SDLK_LALT:
        case SDLK_RALT: return code(FlxKey::ALT);
        case SDLK_CAPSLOCK: return code(FlxKey::CAPSLOCK);
        case SDLK_UP: return code(FlxKey::UP);
        case SDLK_DOWN: return code(FlxKey::DOWN);
        case SDLK_LEFT: return code(FlxKey::LEFT);
        case SDLK_RIGHT: return code(FlxKey::RIGHT);
        case SDLK_PAGEUP: return code(FlxKey::PAGEUP);
        case SDLK_PAGEDOWN: return code(FlxKey::PAGEDOWN);
        case SDLK_HOME: return code(FlxKey::HOME);
        case SDLK_END: return code(FlxKey::END);
        case SDLK_INSERT: return code(FlxKey::INSERT);
        case SDLK_DELETE: return code(FlxKey::DELETE);
        case SDLK_PRINTSCREEN: return code(FlxKey::PRINTSCREEN);
        case SDLK_MINUS: return code(FlxKey::MINUS);
        // The key code names the key without Shift, so the key that types = and + arrives as
        // SDLK_EQUALS either way.
        case SDLK_EQUALS: return code(FlxKey::PLUS);
        case SDLK_LEFTBRACKET: return code(FlxKey::LBRACKET);
        case SDLK_RIGHTBRACKET: return code(FlxKey::RBRACKET);
        case SDLK_BACKSLASH: return code(FlxKey::BACKSLASH);
        case SDLK_SEMICOLON: return code(FlxKey::SEMICOLON);
        case SDLK_QUOTE: return code(FlxKey::QUOTE);
        case SDLK_COMMA: return code(FlxKey::COMMA);
        case SDLK_PERIOD: return code(FlxKey::PERIOD);
        case SDLK_SLASH: return code(FlxKey::SLASH);
        case SDLK_BACKQUOTE: return code(FlxKey::GRAVEACCENT);
        default: return -1;
    }
}

} // namespace flixel
