/*
 * Answers size, full-screen and alert calls by asking the platform each time; only the attributes
 * are stored, and they keep the values given at construction.
 */
#include "app/Window.h"

#include "app/Lib.h"
#include "platform/Platform.h"

namespace flixel {

Window::Window(Platform& p, WindowAttributes attributes) : platform(p), attrs(std::move(attributes)) {}

int Window::width() const { return platform.stageWidth(); }

int Window::height() const { return platform.stageHeight(); }

bool Window::fullscreen() const { return platform.isFullscreen(); }

void Window::setFullscreen(bool on) { platform.setFullscreen(on); }

Stage& Window::stage() const { return Lib::stage(); }

// The platform takes the title first, the reverse of this method's order.
void Window::alert(const std::string& message, const std::string& title) { platform.showMessageBox(title, message); }

} // namespace flixel
