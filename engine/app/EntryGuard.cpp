/*
 * Runs the program's body inside a chain of catch clauses that reduce whatever escapes to one
 * text, then passes that text to the caller's alert or, without one, to showAlert. A normal return
 * value of the body goes through unchanged.
 */
#include "app/EntryGuard.h"

#include <SDL.h>

#include <cstdio>
#include <exception>

#include "app/Application.h"
#include "platform/Platform.h"

namespace flixel {

int EntryGuard::run(const std::function<int()>& body, const Alert& alert) {
    std::string text;
    try {
        return body();
    } catch (const std::exception& e) {
        text = e.what();
    } catch (const std::string& s) {
        text = s;
    } catch (const char* s) {
        // A std::string cannot be built from a null pointer, so a thrown null becomes a word.
        text = s ? s : "null";
    } catch (std::nullptr_t) {
        text = "null";
    } catch (...) {
        text = "unknown error";
    }
    if (alert) alert("Error", text);
    else showAlert("Error", text);
    return -1;
}

void EntryGuard::showAlert(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    if (Application* app = Application::current()) {
        app->platform().showMessageBox(title, text);
        return;
    }
    // No application left (it unwound with the error): SDL can show a box with no window.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

} // namespace flixel
