#pragma once

#include <string>

namespace flixel {

class Renderer;

// One save-file dialog as FileReference runs it: started once, then polled every frame on
// the main thread until it ends. A dialog that finds it cannot run ends as Unavailable and
// the next kind is tried.
class SaveDialog {
public:
    struct Request {
        std::string fileName;
        // Where the dialog starts; empty: the working folder.
        std::string folder;
        std::string title;
        // One filter, as a name and a pattern ("JSON", "*.json"); none when empty.
        std::string filterName;
        std::string filterPattern;
        // The game window for system dialogs to sit on ("x11:1a00007"), or empty.
        std::string parentWindow;
    };
    struct Outcome {
        enum Kind { Pending, Chosen, Cancelled, Failed, Unavailable };
        Kind kind = Pending;
        // The chosen file (Chosen).
        std::string path;
        // What went wrong (Failed, Unavailable).
        std::string reason;
    };

    virtual ~SaveDialog() = default;

    // "portal", "zenity", "ingame", ... for the log.
    virtual std::string name() const = 0;
    virtual void start(const Request& request) = 0;
    // Pending while the dialog is open. hasInput: this dialog may read this frame's keys and
    // pointer (the top modal dialog).
    virtual Outcome poll(double elapsed, bool hasInput) = 0;
    // Whether the dialog draws over the game and takes all input while open.
    virtual bool modal() const { return false; }
    // After the game's frame is drawn, before it is shown.
    virtual void draw(Renderer& renderer) { (void)renderer; }
};

} // namespace flixel
