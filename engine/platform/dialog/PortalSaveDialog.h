#pragma once

#include <chrono>
#include <string>

#include "app/SaveDialog.h"

struct DBusMessage;

namespace flixel {

// The desktop's save dialog through the portal (org.freedesktop.portal.FileChooser.SaveFile)
// on the session bus. One private connection per run, opened at the first save; every frame
// reads and dispatches with no wait, so the game never blocks on the bus. No bus, no portal,
// or an error answer makes the dialog Unavailable (the next kind is tried). A bus is never
// started on demand.
class PortalSaveDialog : public SaveDialog {
public:
    PortalSaveDialog();
    ~PortalSaveDialog() override;

    std::string name() const override { return "portal"; }
    void start(const Request& request) override;
    Outcome poll(double elapsed, bool hasInput) override;

    // The session bus address: $DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus when that
    // socket exists; empty when neither (and for addresses that would start a bus).
    static std::string sessionBusAddress();
    // A file:// address to a path (percent escapes decoded); empty for any other address.
    static std::string pathFromFileUri(const std::string& uri);
    // The object path of the request a SaveFile call with this token makes for a sender.
    static std::string requestPath(const std::string& uniqueName, const std::string& token);
    // Drops the shared connection (tests start a new bus between cases).
    static void disconnect();

    // How long a method call may go unanswered before the portal counts as absent.
    static constexpr std::chrono::milliseconds REPLY_TIMEOUT{5000};

private:
    enum class Phase { Connect, WaitBus, WaitHandle, WaitResponse, Done };

    void sendSaveFile();
    void handle(DBusMessage* message);
    friend struct PortalBus;

    Request request;
    Phase phase = Phase::Connect;
    Outcome result;
    std::string token;
    std::string expectedPath;
    std::string handlePath;
    unsigned saveSerial = 0;
    std::chrono::steady_clock::time_point deadline;
};

} // namespace flixel
