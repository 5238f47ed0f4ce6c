/*
 * Drives save dialogs as a small state machine advanced once a frame. save() stores the request,
 * adds the reference to a shared open list and starts the first dialog of a chain. pumpDialogs
 * polls each dialog, moves along the chain when one is unavailable, and otherwise hands the
 * outcome to finish, which leaves the list, writes the file and dispatches the closing event.
 */
#include "app/FileReference.h"

#include <algorithm>
#include <cstdlib>

#include "app/FlxG.h"
#include "app/IOErrorEvent.h"
#include "platform/Platform.h"
#include "platform/dialog/PortalSaveDialog.h"
#include "platform/dialog/ZenitySaveDialog.h"
#include "ui/FlxUISaveDialog.h"
#include "util/AtomicFile.h"
#include "util/Log.h"

namespace flixel {

namespace {

std::vector<std::shared_ptr<FileReference>>& openList() {
    static std::vector<std::shared_ptr<FileReference>> list;
    return list;
}

// An empty list means no override, and save() then asks defaultFactories.
std::vector<FileReference::DialogFactory>& factoryOverride() {
    static std::vector<FileReference::DialogFactory> list;
    return list;
}

} // namespace

FileReference::~FileReference() = default;

void FileReference::setDialogFactories(std::vector<DialogFactory> factories) { factoryOverride() = std::move(factories); }

std::vector<FileReference::DialogFactory> FileReference::defaultFactories() {
    DialogFactory portal = [] { return std::make_unique<PortalSaveDialog>(); };
    DialogFactory zenity = [] { return std::make_unique<ZenitySaveDialog>(); };
    DialogFactory ingame = [] { return std::make_unique<FlxUISaveDialog>(); };
    // A variable set to the empty string counts as unset, and an unknown value falls through to
    // the usual choice.
    if (const char* forced = std::getenv("FLX_SAVE_DIALOG"); forced && *forced) {
        const std::string kind = forced;
        if (kind == "portal") return {portal};
        if (kind == "zenity") return {zenity};
        if (kind == "ingame") return {ingame};
        FLX_TRACE("FLX_SAVE_DIALOG=" + kind + " is not portal, zenity or ingame; choosing as usual");
    }
    if (!FlxG::platform || FlxG::platform->isHeadless()) return {ingame};
    return {portal, zenity, ingame};
}

bool FileReference::save(const std::string& data, const std::string& defaultFileName) {
    // weak_from_this yields an empty pointer for an object no shared pointer owns, where
    // shared_from_this would throw.
    auto self = weak_from_this().lock();
    if (!self) {
        FLX_TRACE("FileReference::save needs a reference held by a shared pointer; nothing saved");
        return false;
    }
    if (isRunning) {
        FLX_TRACE("This file reference already has a save dialog open");
        return false;
    }
    text = data;
    chosenPath.clear();
    request = SaveDialog::Request();
    request.fileName = defaultFileName;
    request.folder = folder;
    request.title = title;
    request.filterName = filterName;
    request.filterPattern = filterPattern;
    if (FlxG::platform) request.parentWindow = FlxG::platform->nativeWindowHandle();
    // The chain is copied, so a later setDialogFactories does not affect a save already running.
    pending = factoryOverride().empty() ? defaultFactories() : factoryOverride();
    isRunning = true;
    openList().push_back(self);
    startNext();
    // True means the request was accepted, not that a dialog appeared: if no factory produced one,
    // the next pumpDialogs reports the failure as an ioError event.
    return true;
}

void FileReference::startNext() {
    // The previous dialog is destroyed before the next is made. When the chain runs out, dialog
    // stays null, which pumpDialogs takes as a failure.
    dialog.reset();
    while (!pending.empty()) {
        DialogFactory make = std::move(pending.front());
        pending.erase(pending.begin());
        dialog = make ? make() : nullptr;
        if (!dialog) continue;
        currentName = dialog->name();
        FLX_TRACE("Save dialog: " + currentName);
        dialog->start(request);
        return;
    }
}

void FileReference::finish(const SaveDialog::Outcome& outcome) {
    // The open list may hold the last other owner, so this pointer keeps the object alive through
    // the erase and the listeners below.
    auto self = shared_from_this();
    auto& list = openList();
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
    // The state is cleared before any event goes out, so a listener can call save() on this same
    // reference again.
    isRunning = false;
    dialog.reset();
    pending.clear();

    switch (outcome.kind) {
    case SaveDialog::Outcome::Chosen: {
        std::string reason;
        if (!AtomicFile::write(outcome.path, text, &reason)) {
            FLX_TRACE("Could not save " + outcome.path + ": " + reason);
            IOErrorEvent event(outcome.path + ": " + reason);
            dispatchEvent(event);
            return;
        }
        chosenPath = outcome.path;
        FLX_TRACE("Saved " + outcome.path + " (" + currentName + " dialog)");
        Event event(COMPLETE);
        dispatchEvent(event);
        return;
    }
    case SaveDialog::Outcome::Cancelled: {
        Event event(CANCEL);
        dispatchEvent(event);
        return;
    }
    default: {
        FLX_TRACE("Could not save " + request.fileName + ": " + outcome.reason);
        IOErrorEvent event(request.fileName + ": " + outcome.reason);
        dispatchEvent(event);
        return;
    }
    }
}

void FileReference::pumpDialogs(double elapsed) {
    auto& list = openList();
    if (list.empty()) return;
    // The last modal dialog in opening order is on top: with modal ones at 0 and 2, top is 2. The
    // index also fits the copy below, taken before anything is polled.
    int top = -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->dialog && list[i]->dialog->modal()) top = static_cast<int>(i);
    // Dispatches may open or end dialogs: walk what was open when the frame began.
    const std::vector<std::shared_ptr<FileReference>> open = list;
    for (size_t i = 0; i < open.size(); ++i) {
        const auto& ref = open[i];
        // A listener run earlier in this loop may have ended this one, for instance through
        // abandonDialogs.
        if (!ref->isRunning) continue;
        if (!ref->dialog) {
            ref->finish({SaveDialog::Outcome::Failed, "", "no save dialog could be opened"});
            continue;
        }
        SaveDialog::Outcome outcome = ref->dialog->poll(elapsed, static_cast<int>(i) == top);
        if (outcome.kind == SaveDialog::Outcome::Pending) continue;
        if (outcome.kind == SaveDialog::Outcome::Unavailable) {
            FLX_TRACE("The " + ref->currentName + " save dialog is not available (" + outcome.reason + ")");
            if (!ref->pending.empty()) {
                // The replacement gets its first poll in the next frame.
                ref->startNext();
                continue;
            }
            // The chain is used up, so the last dialog's reason becomes the final error.
            outcome.kind = SaveDialog::Outcome::Failed;
            outcome.reason = "no save dialog could be opened (" + ref->currentName + ": " + outcome.reason + ")";
        }
        ref->finish(outcome);
    }
    // A modal dialog had this frame's keys and pointer; the screen under it gets none.
    if (top >= 0) {
        // top dates from before the polls, so a dialog that closed in this frame still keeps its
        // closing key or click from the screen.
        FlxG::keys.maskFrame();
        FlxG::mouse.maskFrame();
    }
}

void FileReference::drawDialogs(Renderer& renderer) {
    // Drawn in opening order, so the modal dialog polled as top lies over those opened before it.
    for (const auto& ref : openList())
        if (ref->dialog) ref->dialog->draw(renderer);
}

bool FileReference::modalOpen() {
    for (const auto& ref : openList())
        if (ref->dialog && ref->dialog->modal()) return true;
    return false;
}

size_t FileReference::openDialogs() { return openList().size(); }

void FileReference::abandonDialogs() {
    // The shared list is emptied before any dialog is destroyed, and the local copy keeps the
    // references alive until the loop is done.
    auto list = std::move(openList());
    openList().clear();
    for (const auto& ref : list) {
        ref->isRunning = false;
        ref->dialog.reset();
        ref->pending.clear();
    }
}

} // namespace flixel
