#pragma once

#include <functional>
#include <string>

namespace flixel {

// The program's last line of defence: runs main's body, and when an exception escapes it,
// shows a message box titled "Error" with the exception's text and returns -1.
class EntryGuard {
public:
    using Alert = std::function<void(const std::string& title, const std::string& text)>;

    // alert defaults to showAlert.
    static int run(const std::function<int()>& body, const Alert& alert = {});
    // The current application's message box when one exists, else SDL's on no window;
    // the text is written to standard error as well.
    static void showAlert(const std::string& title, const std::string& text);
};

} // namespace flixel
