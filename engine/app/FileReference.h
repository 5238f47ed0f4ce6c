#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/EventDispatcher.h"
#include "app/SaveDialog.h"

namespace flixel {

class Renderer;

// Saves a text to a file the player picks. save() returns at once; "complete", "cancel" or
// "ioError" (an IOErrorEvent with the reason) is dispatched in a later frame, on the main
// thread, from the game object's frame step before the screen's update (paused or not). The
// engine writes the chosen file itself, atomically: on failure the old file stays.
//
// Dialogs, the first that can run wins: the desktop portal over D-Bus, zenity, then the
// in-game one. FLX_SAVE_DIALOG=portal|zenity|ingame forces one; headless games use the
// in-game one. The engine keeps a FileReference alive while its dialog runs and until its
// last event's listeners have returned.
class FileReference : public EventDispatcher, public std::enable_shared_from_this<FileReference> {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CANCEL = "cancel";
    static constexpr const char* IO_ERROR = "ioError";

    using DialogFactory = std::function<std::unique_ptr<SaveDialog>()>;

    FileReference() = default;
    ~FileReference() override;

    // Set before save(): where the dialog starts, its title and its one file filter.
    std::string folder;
    std::string title = "Save file";
    std::string filterName;
    std::string filterPattern;

    // The file written, once "complete" came.
    const std::string& savedPath() const { return chosenPath; }
    // The dialog kind in use ("" before save()).
    const std::string& dialogName() const { return currentName; }

    // False (nothing happens) when a dialog of this reference is already open.
    bool save(const std::string& data, const std::string& defaultFileName = "");

    // The game object's frame step: polls every open dialog and dispatches their results.
    static void pumpDialogs(double elapsed);
    static void drawDialogs(Renderer& renderer);
    // Whether a modal dialog takes this frame's input.
    static bool modalOpen();
    static size_t openDialogs();
    // Ends every open dialog without an event (the game is going away).
    static void abandonDialogs();

    // The dialog kinds in the order they are tried; empty restores the default chain.
    static void setDialogFactories(std::vector<DialogFactory> factories);
    // The default chain for the environment and platform.
    static std::vector<DialogFactory> defaultFactories();

private:
    void startNext();
    void finish(const SaveDialog::Outcome& outcome);

    std::string text;
    SaveDialog::Request request;
    std::vector<DialogFactory> pending;
    std::unique_ptr<SaveDialog> dialog;
    std::string currentName;
    std::string chosenPath;
    bool isRunning = false;
};

} // namespace flixel
