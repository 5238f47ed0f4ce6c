/*
 * Asks the desktop portal for a save path over D-Bus, spread over many calls so that no frame
 * waits for an answer. start only stores the request; repeated poll calls move a dialog through
 * Connect, WaitBus, WaitHandle, WaitResponse and Done. All dialogs share one PortalBus, whose pump
 * offers each incoming message to every listed dialog, and handle picks out its own by reply
 * serial or object path. The SaveFile call can go out only after the bus has answered Hello,
 * because the path to listen on is built from the unique name in that answer.
 */
#include "platform/dialog/PortalSaveDialog.h"

#include <dbus/dbus.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <vector>

#include "util/Log.h"

namespace flixel {

namespace {

constexpr const char* PORTAL = "org.freedesktop.portal.Desktop";
constexpr const char* PORTAL_PATH = "/org/freedesktop/portal/desktop";
constexpr const char* CHOOSER = "org.freedesktop.portal.FileChooser";
constexpr const char* REQUEST = "org.freedesktop.portal.Request";

// The same text is used to add and to remove a rule, and the bus removes a rule only when it
// equals one that was added. Keep both uses going through here.
std::string matchRule(const std::string& path) {
    return "type='signal',interface='" + std::string(REQUEST) + "',member='Response',path='" + path + "'";
}

// Gives -1 for anything that is not a hex digit, which lets pathFromFileUri keep a malformed
// escape as plain text.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Appends {key: variant} to an open a{sv}; fill writes the variant's value.
template <typename Fill>
void appendOption(DBusMessageIter* dict, const char* key, const char* signature, Fill fill) {
    // Containers nest: dict holds entry, entry holds variant. Each must be closed in reverse order
    // before its parent is written again. The variant needs the signature of its content, while a
    // dict entry takes null because the array's signature already fixes it.
    DBusMessageIter entry, variant;
    dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant);
    fill(&variant);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(dict, &entry);
}

void appendString(DBusMessageIter* it, const std::string& value) {
    // libdbus wants the address of the char pointer, not the pointer itself, and copies the text
    // into the message, so s need only live through the call.
    const char* s = value.c_str();
    dbus_message_iter_append_basic(it, DBUS_TYPE_STRING, &s);
}

} // namespace

// The run's one connection to the session bus, shared by every portal dialog.
struct PortalBus {
    DBusConnection* connection = nullptr;
    std::string uniqueName;
    // True once the Hello reply has filled uniqueName; sendSaveFile must not run earlier.
    bool ready = false;
    dbus_uint32_t helloSerial = 0;
    // Not owned. A dialog adds itself in poll and its destructor takes it out, so no pointer here
    // outlives its dialog.
    std::vector<PortalSaveDialog*> dialogs;

    ~PortalBus() { close(); }

    void close() {
        if (connection) {
            // A private connection has to be closed explicitly before its last reference is
            // dropped. The fields are then reset so that the next open starts over with a new
            // Hello; the dialog list is left as it is.
            dbus_connection_close(connection);
            dbus_connection_unref(connection);
        }
        connection = nullptr;
        uniqueName.clear();
        ready = false;
        helloSerial = 0;
    }

    // Opens the connection and says hello; false with the reason when there is no bus.
    bool open(std::string& reason) {
        // A live connection is reused even while its Hello is still unanswered; a dead one is torn
        // down and replaced.
        if (connection && dbus_connection_get_is_connected(connection)) return true;
        close();
        const std::string address = PortalSaveDialog::sessionBusAddress();
        if (address.empty()) {
            reason = "no session bus";
            return false;
        }
        DBusError error;
        dbus_error_init(&error);
        connection = dbus_connection_open_private(address.c_str(), &error);
        if (!connection) {
            reason = std::string("the session bus refused the connection (") +
                     (error.message ? error.message : "no reason given") + ")";
            dbus_error_free(&error);
            return false;
        }
        // With this flag set libdbus would end the whole process when the bus goes away. Here poll
        // notices the loss and reports it as an outcome.
        dbus_connection_set_exit_on_disconnect(connection, FALSE);
        // The bus's Hello by hand, answered in a later frame, instead of a blocking register.
        DBusMessage* hello = dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                          "org.freedesktop.DBus", "Hello");
        // The serial filled in here is how pump recognises the reply among the other messages.
        dbus_connection_send(connection, hello, &helloSerial);
        dbus_message_unref(hello);
        return true;
    }

    bool connected() const { return connection && dbus_connection_get_is_connected(connection); }

    // Reads and writes what is waiting, without waiting, and hands each message on.
    void pump() {
        if (!connection) return;
        // The timeout of 0 makes this return at once when nothing is waiting.
        dbus_connection_read_write(connection, 0);
        while (DBusMessage* message = dbus_connection_pop_message(connection)) {
            // An error reply to Hello leaves ready false, so a dialog in WaitBus then ends through
            // its deadline.
            if (!ready && dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
                dbus_message_get_reply_serial(message) == helloSerial) {
                const char* name = nullptr;
                if (dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID) && name) {
                    // name points into the message, so it is copied before the unref below.
                    // libdbus is told the name as well, because the usual register call that would
                    // record it was not used.
                    uniqueName = name;
                    dbus_bus_set_unique_name(connection, name);
                    ready = true;
                }
            }
            // A dialog may end (and leave the list) while handling.
            const std::vector<PortalSaveDialog*> targets = dialogs;
            // The loop walks a copy because an erase in dialogs would invalidate its iterators,
            // and the search skips a dialog that has left since the copy was made. Every dialog
            // sees every message, so handle has to do the filtering.
            for (PortalSaveDialog* d : targets)
                if (std::find(dialogs.begin(), dialogs.end(), d) != dialogs.end()) d->handle(message);
            dbus_message_unref(message);
        }
        // Sends what handling may have queued, such as the match rule for a handle path the portal
        // chose itself.
        dbus_connection_flush(connection);
    }
};

namespace {
PortalBus& bus() {
    static PortalBus instance;
    return instance;
}
} // namespace

std::string PortalSaveDialog::sessionBusAddress() {
    std::string address;
    // A variable that is set but empty counts as unset and falls through to the runtime directory.
    if (const char* env = std::getenv("DBUS_SESSION_BUS_ADDRESS"); env && *env) {
        address = env;
    } else if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string socket = std::string(runtime) + "/bus";
        struct stat info {};
        if (::stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) address = "unix:path=" + socket;
    }
    // An address that would start a bus process (and wait for it) is not used.
    if (address.find("autolaunch:") != std::string::npos || address.find("launchd:") != std::string::npos)
        return {};
    return address;
}

std::string PortalSaveDialog::pathFromFileUri(const std::string& uri) {
    std::string rest;
    if (uri.rfind("file:///", 0) == 0) rest = uri.substr(7);
    else if (uri.rfind("file://localhost/", 0) == 0) rest = uri.substr(16);
    else return {};
    std::string path;
    path.reserve(rest.size());
    for (size_t i = 0; i < rest.size(); ++i) {
        // "%20" gives 2 * 16 + 0 = 32, a space. Bytes of a UTF-8 character are decoded one by one
        // and pushed unchanged. An escape that is cut short or has a bad digit, such as "%zz",
        // falls through and its percent sign is kept literally.
        if (rest[i] == '%' && i + 2 < rest.size()) {
            const int hi = hexValue(rest[i + 1]), lo = hexValue(rest[i + 2]);
            if (hi >= 0 && lo >= 0) {
                const char c = static_cast<char>(hi * 16 + lo);
                // A NUL cannot be part of a path.
                if (c == '\0') return {};
                path.push_back(c);
                // Skips the two digits; the loop's own step then passes the percent sign.
                i += 2;
                continue;
            }
        }
        // A bare '?' or '#' would start a query or fragment, which a file path has no use for. The
        // escaped forms "%3F" and "%23" were decoded above and stay valid in a file name.
        if (rest[i] == '?' || rest[i] == '#') return {};
        path.push_back(rest[i]);
    }
    return path;
}

// Has to give the path the portal derives from the caller's name and the handle_token option. For
// ":1.42" and "flixel900_0" the result ends in "/request/1_42/flixel900_0".
std::string PortalSaveDialog::requestPath(const std::string& uniqueName, const std::string& token) {
    std::string sender = uniqueName;
    if (!sender.empty() && sender[0] == ':') sender.erase(0, 1);
    std::replace(sender.begin(), sender.end(), '.', '_');
    return std::string(PORTAL_PATH) + "/request/" + sender + "/" + token;
}

void PortalSaveDialog::disconnect() { bus().close(); }

PortalSaveDialog::PortalSaveDialog() {
    // The counter keeps tokens of one process apart and the process id those of different
    // processes. The token becomes part of an object path, so it may hold only letters, digits and
    // underscores; process 900 starts with "flixel900_0".
    static std::atomic<unsigned> counter{0};
    token = "flixel" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
}

PortalSaveDialog::~PortalSaveDialog() {
    // Must happen before the object is gone, or the next pump would call handle on a dangling
    // pointer.
    auto& list = bus().dialogs;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    DBusConnection* connection = bus().connection;
    if (connection && bus().connected()) {
        // The connection outlives the dialog, so rules left behind would pile up on it. The second
        // test mirrors handle, which adds a rule for handlePath only when it differs from
        // expectedPath.
        if (!expectedPath.empty()) dbus_bus_remove_match(connection, matchRule(expectedPath).c_str(), nullptr);
        if (!handlePath.empty() && handlePath != expectedPath)
            dbus_bus_remove_match(connection, matchRule(handlePath).c_str(), nullptr);
        dbus_connection_flush(connection);
    }
}

void PortalSaveDialog::start(const Request& r) {
    // Nothing touches the bus yet; a missing bus shows up as the outcome of the first poll.
    request = r;
    phase = Phase::Connect;
}

// Called from poll in WaitBus once the bus is ready, and leaves the dialog in WaitHandle.
void PortalSaveDialog::sendSaveFile() {
    DBusConnection* connection = bus().connection;
    expectedPath = requestPath(bus().uniqueName, token);
    // The answer is a signal on the request's path: listen before asking.
    dbus_bus_add_match(connection, matchRule(expectedPath).c_str(), nullptr);

    DBusMessage* call = dbus_message_new_method_call(PORTAL, PORTAL_PATH, CHOOSER, "SaveFile");
    DBusMessageIter args, options;
    dbus_message_iter_init_append(call, &args);
    appendString(&args, request.parentWindow);
    appendString(&args, request.title);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &options);
    // Makes the portal name its request object after our token, so that the rule added above
    // matches its path.
    appendOption(&options, "handle_token", "s", [&](DBusMessageIter* v) { appendString(v, token); });
    appendOption(&options, "current_name", "s", [&](DBusMessageIter* v) { appendString(v, request.fileName); });
    if (!request.folder.empty()) {
        appendOption(&options, "current_folder", "ay", [&](DBusMessageIter* v) {
            DBusMessageIter bytes;
            dbus_message_iter_open_container(v, DBUS_TYPE_ARRAY, "y", &bytes);
            // NUL-ended, as the portal takes paths.
            const unsigned char* data = reinterpret_cast<const unsigned char*>(request.folder.c_str());
            // Takes the address of the data pointer, not the pointer. The extra 1 covers the
            // terminator: "/home" goes out as 6 bytes.
            dbus_message_iter_append_fixed_array(&bytes, DBUS_TYPE_BYTE, &data,
                                                 static_cast<int>(request.folder.size() + 1));
            dbus_message_iter_close_container(v, &bytes);
        });
    }
    if (!request.filterPattern.empty()) {
        // Builds an array with one filter, which holds a display name and an array with one (kind,
        // pattern) pair. Without a filter name the pattern itself is shown.
        appendOption(&options, "filters", "a(sa(us))", [&](DBusMessageIter* v) {
            DBusMessageIter filters, filter, patterns, pattern;
            dbus_message_iter_open_container(v, DBUS_TYPE_ARRAY, "(sa(us))", &filters);
            dbus_message_iter_open_container(&filters, DBUS_TYPE_STRUCT, nullptr, &filter);
            appendString(&filter, request.filterName.empty() ? request.filterPattern : request.filterName);
            dbus_message_iter_open_container(&filter, DBUS_TYPE_ARRAY, "(us)", &patterns);
            dbus_message_iter_open_container(&patterns, DBUS_TYPE_STRUCT, nullptr, &pattern);
            const dbus_uint32_t glob = 0;
            dbus_message_iter_append_basic(&pattern, DBUS_TYPE_UINT32, &glob);
            appendString(&pattern, request.filterPattern);
            dbus_message_iter_close_container(&patterns, &pattern);
            dbus_message_iter_close_container(&filter, &patterns);
            dbus_message_iter_close_container(&filters, &filter);
            dbus_message_iter_close_container(v, &filters);
        });
    }
    appendOption(&options, "modal", "b", [](DBusMessageIter* v) {
        const dbus_bool_t on = TRUE;
        dbus_message_iter_append_basic(v, DBUS_TYPE_BOOLEAN, &on);
    });
    dbus_message_iter_close_container(&args, &options);
    dbus_uint32_t serial = 0;
    dbus_connection_send(connection, call, &serial);
    dbus_message_unref(call);
    // handle compares reply serials with this one to find the answer to this call.
    saveSerial = serial;
    phase = Phase::WaitHandle;
    // The wait starts afresh for this call and covers only the reply carrying the handle.
    // WaitResponse has no deadline, since the user may take any time to choose.
    deadline = std::chrono::steady_clock::now() + REPLY_TIMEOUT;
}

// Gets every message on the shared connection, and leaves the dialog unchanged for those that
// belong to others. It stores the final answer in result and sets Done; poll returns it.
void PortalSaveDialog::handle(DBusMessage* message) {
    const int type = dbus_message_get_type(message);
    if (phase == Phase::WaitHandle && dbus_message_get_reply_serial(message) == saveSerial) {
        // An error here means no dialog was opened for this request, hence Unavailable. The text
        // stays null when the error carries no string, and then the error name stands alone.
        if (type == DBUS_MESSAGE_TYPE_ERROR) {
            const char* errorName = dbus_message_get_error_name(message);
            const char* text = nullptr;
            dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
            result = {Outcome::Unavailable, "",
                      std::string(errorName ? errorName : "error") + (text ? std::string(": ") + text : "")};
            phase = Phase::Done;
            return;
        }
        const char* path = nullptr;
        if (!dbus_message_get_args(message, nullptr, DBUS_TYPE_OBJECT_PATH, &path, DBUS_TYPE_INVALID) || !path) {
            result = {Outcome::Unavailable, "", "the portal gave no request handle"};
            phase = Phase::Done;
            return;
        }
        handlePath = path;
        // Older portals pick their own path; listen there too.
        if (handlePath != expectedPath) dbus_bus_add_match(bus().connection, matchRule(handlePath).c_str(), nullptr);
        phase = Phase::WaitResponse;
        return;
    }
    if (type != DBUS_MESSAGE_TYPE_SIGNAL || !dbus_message_is_signal(message, REQUEST, "Response")) return;
    // A Response on expectedPath is accepted even before the method reply has come. Once Done, a
    // late reply or a second signal changes nothing.
    if (phase != Phase::WaitHandle && phase != Phase::WaitResponse) return;
    const char* path = dbus_message_get_path(message);
    // handlePath is still empty during WaitHandle and so cannot match; only expectedPath counts
    // then.
    if (!path || (expectedPath != path && handlePath != path)) return;

    DBusMessageIter it;
    // Starting from 2 makes a Response without a leading number count as a cancel.
    dbus_uint32_t code = 2;
    std::string uri;
    if (dbus_message_iter_init(message, &it) && dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_UINT32) {
        dbus_message_iter_get_basic(&it, &code);
        if (dbus_message_iter_next(&it) && dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_ARRAY) {
            DBusMessageIter dict;
            dbus_message_iter_recurse(&it, &dict);
            for (; dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&dict)) {
                DBusMessageIter entry, value;
                dbus_message_iter_recurse(&dict, &entry);
                const char* key = nullptr;
                if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING) continue;
                dbus_message_iter_get_basic(&entry, &key);
                // The step to the next element moves from the key to its variant, so it must come
                // after the key has been read.
                if (!key || std::string(key) != "uris" || !dbus_message_iter_next(&entry)) continue;
                dbus_message_iter_recurse(&entry, &value);
                if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_ARRAY) continue;
                DBusMessageIter uris;
                dbus_message_iter_recurse(&value, &uris);
                // Only the first address is used. An empty array has no string here, which leaves
                // uri empty and ends as "the portal chose no file".
                if (dbus_message_iter_get_arg_type(&uris) == DBUS_TYPE_STRING) {
                    const char* first = nullptr;
                    dbus_message_iter_get_basic(&uris, &first);
                    if (first) uri = first;
                }
            }
        }
    }
    phase = Phase::Done;
    // Both codes mean no file and are treated as a cancel, not an error. Any other nonzero code
    // fails, so 3 gives "the portal answered 3".
    if (code == 1 || code == 2) {
        result = {Outcome::Cancelled, "", ""};
        return;
    }
    if (code != 0) {
        result = {Outcome::Failed, "", "the portal answered " + std::to_string(code)};
        return;
    }
    // An empty path covers both a missing address and one that is not a local file; uri tells them
    // apart in the message.
    const std::string file = pathFromFileUri(uri);
    if (file.empty())
        result = {Outcome::Failed, "", uri.empty() ? "the portal chose no file" : "not a local file: " + uri};
    else
        result = {Outcome::Chosen, file, ""};
}

// Called repeatedly until the outcome is no longer pending. One call can pass through several
// phases when the connection is already up.
SaveDialog::Outcome PortalSaveDialog::poll(double, bool) {
    PortalBus& b = bus();
    if (phase == Phase::Connect) {
        std::string reason;
        // The phase stays Connect here, so a further poll would try to open the bus again.
        if (!b.open(reason)) return {Outcome::Unavailable, "", reason};
        b.dialogs.push_back(this);
        phase = Phase::WaitBus;
        deadline = std::chrono::steady_clock::now() + REPLY_TIMEOUT;
    }
    if (phase != Phase::Done) b.pump();
    // With a connection left from an earlier dialog ready is already true, so the call goes out in
    // the very first poll.
    if (phase == Phase::WaitBus && b.ready) sendSaveFile();
    if (phase == Phase::WaitBus || phase == Phase::WaitHandle) {
        // Pumps again to write out a call just sent and pick up a quick reply. handle may set Done
        // meanwhile, so both checks below test the phase again and a received answer wins over a
        // lost bus or a passed deadline.
        b.pump();
        if (phase != Phase::Done && !b.connected()) return {Outcome::Unavailable, "", "the session bus went away"};
        if (phase != Phase::Done && std::chrono::steady_clock::now() > deadline)
            return {Outcome::Unavailable, "", "the session bus does not answer"};
    }
    // The portal had already accepted the request, so this is Failed and not Unavailable, which
    // would have the next kind of dialog tried.
    if (phase == Phase::WaitResponse && !b.connected())
        return {Outcome::Failed, "", "the desktop portal went away"};
    if (phase == Phase::Done) return result;
    return {};
}

} // namespace flixel
