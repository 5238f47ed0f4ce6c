// The portal dialog against a private session bus with a stand-in FileChooser on it.
#include <gtest/gtest.h>

#include <dbus/dbus.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/FileReference.h"
#include "platform/dialog/PortalSaveDialog.h"
#include "util/Log.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the daemon
// inherits the test's environment.
extern char** environ;

namespace {

using namespace flixel;
namespace fs = std::filesystem;

// A bus with no activatable services, so no real portal can start on it.
constexpr const char* BUS_CONFIG = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// What the stand-in FileChooser was asked.
struct SaveFileCall {
    // The caller's unique bus name, such as ":1.42". Together with the handle_token option it
    // determines the request's object path.
    std::string sender;
    std::string parent;
    std::string title;
    // Every option whose value is a string, by key; handle_token and current_name end up here.
    std::map<std::string, std::string> strings;
    // Kept as raw bytes so that a closing NUL stays visible to the test.
    std::vector<unsigned char> folder;
    std::string filterName;
    std::string filterPattern;
    bool modal = false;
};

// org.freedesktop.portal.FileChooser.SaveFile answering with one response.
class FakeFileChooser {
public:
    // A constructor cannot return an error, so problems are left in failure, which each test
    // checks before going on. With ownName false the object joins the bus without the portal's
    // name, and calls to that name do not reach it.
    FakeFileChooser(const std::string& address, bool ownName, uint32_t code, std::string uri)
        : response(code), uri(std::move(uri)) {
        DBusError error;
        dbus_error_init(&error);
        // The dialog runs in the same process, and a shared connection could mix its messages with
        // these. A connection opened by address must also be registered before the bus gives it a
        // unique name and routes messages for it.
        connection = dbus_connection_open_private(address.c_str(), &error);
        if (!connection || !dbus_bus_register(connection, &error)) {
            failure = error.message ? error.message : "no connection";
            dbus_error_free(&error);
            return;
        }
        // DO_NOT_QUEUE makes the request fail at once if the name is taken, instead of waiting in
        // line for it.
        if (ownName &&
            dbus_bus_request_name(connection, "org.freedesktop.portal.Desktop", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
                DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
            failure = "could not own the portal's name";
            dbus_error_free(&error);
        }
    }
    ~FakeFileChooser() {
        if (connection) {
            // libdbus requires a private connection to be closed by its owner before the last
            // reference goes; unref alone is not enough.
            dbus_connection_close(connection);
            dbus_connection_unref(connection);
        }
    }

    // One round without waiting for input: the timeout is 0 because the dialog is polled on the
    // same thread and would stall with it. Messages other than SaveFile calls are dropped. The
    // flush pushes out what answer() only queued, so the dialog can read it on its next poll.
    void pump() {
        if (!connection) return;
        dbus_connection_read_write(connection, 0);
        while (DBusMessage* m = dbus_connection_pop_message(connection)) {
            if (dbus_message_is_method_call(m, "org.freedesktop.portal.FileChooser", "SaveFile")) answer(m);
            dbus_message_unref(m);
        }
        dbus_connection_flush(connection);
    }

    std::string failure;
    std::optional<SaveFileCall> call;

private:
    // The iterator must stand on a string. The pointer libdbus gives belongs to the message, hence
    // the copy before pump() releases that message.
    static std::string text(DBusMessageIter* it) {
        const char* s = nullptr;
        dbus_message_iter_get_basic(it, &s);
        return s ? s : "";
    }

    // Reads the arguments in their fixed order (parent, title, options), records them in call,
    // then sends two messages: the method reply with the request's handle, and the Response signal
    // on that handle. The message stays owned by pump().
    void answer(DBusMessage* m) {
        SaveFileCall c;
        c.sender = dbus_message_get_sender(m);
        DBusMessageIter it;
        dbus_message_iter_init(m, &it);
        c.parent = text(&it);
        dbus_message_iter_next(&it);
        c.title = text(&it);
        dbus_message_iter_next(&it);
        DBusMessageIter dict;
        dbus_message_iter_recurse(&it, &dict);
        // The argument type turns to invalid past the last entry, which ends the loop; with no
        // options the body never runs.
        for (; dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&dict)) {
            DBusMessageIter entry, value;
            dbus_message_iter_recurse(&dict, &entry);
            const std::string key = text(&entry);
            dbus_message_iter_next(&entry);
            dbus_message_iter_recurse(&entry, &value);
            const int type = dbus_message_iter_get_arg_type(&value);
            if (type == DBUS_TYPE_STRING) {
                c.strings[key] = text(&value);
            } else if (type == DBUS_TYPE_BOOLEAN && key == "modal") {
                dbus_bool_t b = FALSE;
                dbus_message_iter_get_basic(&value, &b);
                c.modal = b;
            } else if (key == "current_folder") {
                DBusMessageIter bytes;
                // The variant holds an array of bytes, so one more step inside is needed before
                // the block can be read in one go. data points into the message, and assign makes
                // the copy.
                dbus_message_iter_recurse(&value, &bytes);
                const unsigned char* data = nullptr;
                int n = 0;
                dbus_message_iter_get_fixed_array(&bytes, &data, &n);
                c.folder.assign(data, data + n);
            } else if (key == "filters") {
                // The value is an array of filters, each a name with an array of (number, pattern)
                // pairs. Every recurse goes one level in and stands on the first element, so only
                // the first filter and its first pattern are recorded, and the request must carry
                // at least one of each.
                DBusMessageIter filters, filter, patterns, pattern;
                dbus_message_iter_recurse(&value, &filters);
                dbus_message_iter_recurse(&filters, &filter);
                c.filterName = text(&filter);
                dbus_message_iter_next(&filter);
                dbus_message_iter_recurse(&filter, &patterns);
                dbus_message_iter_recurse(&patterns, &pattern);
                // Steps over the number that precedes the pattern text in the pair.
                dbus_message_iter_next(&pattern);
                c.filterPattern = text(&pattern);
            }
        }
        // Worked out with the dialog's own helper, so both sides name the same object. If no token
        // was sent, operator[] adds an empty one before call is filled, and the test's check for a
        // non-empty token then fails.
        const std::string handle = PortalSaveDialog::requestPath(c.sender, c.strings["handle_token"]);
        call = c;

        DBusMessage* reply = dbus_message_new_method_return(m);
        const char* path = handle.c_str();
        dbus_message_append_args(reply, DBUS_TYPE_OBJECT_PATH, &path, DBUS_TYPE_INVALID);
        // Sending only queues the message and takes its own reference, so ours can be dropped at
        // once. The reply is queued before the signal, and one connection keeps that order, so the
        // caller learns the handle first.
        dbus_connection_send(connection, reply, nullptr);
        dbus_message_unref(reply);

        // Broadcast, as any listener with a match on the path hears it.
        DBusMessage* signal = dbus_message_new_signal(handle.c_str(), "org.freedesktop.portal.Request", "Response");
        DBusMessageIter args, results, entry, variant, uris;
        dbus_message_iter_init_append(signal, &args);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &response);
        // The results dictionary is written even when there is no uri, because the signal's
        // signature calls for it; it is then just empty. Containers must be closed from the inside
        // out: the array of strings, the variant, the entry, the dictionary.
        dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &results);
        if (!uri.empty()) {
            const char* key = "uris";
            const char* value = uri.c_str();
            dbus_message_iter_open_container(&results, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
            dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
            dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "as", &variant);
            dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "s", &uris);
            dbus_message_iter_append_basic(&uris, DBUS_TYPE_STRING, &value);
            dbus_message_iter_close_container(&variant, &uris);
            dbus_message_iter_close_container(&entry, &variant);
            dbus_message_iter_close_container(&results, &entry);
        }
        dbus_message_iter_close_container(&args, &results);
        dbus_connection_send(connection, signal, nullptr);
        dbus_message_unref(signal);
    }

    // Stays null if the bus could not be reached, which pump() and the destructor check for.
    DBusConnection* connection = nullptr;
    dbus_uint32_t response;
    std::string uri;
};

// Gives each test its own bus daemon and directory, and points DBUS_SESSION_BUS_ADDRESS at that
// daemon. GoogleTest calls TearDown even when SetUp skips or fails half way, so the members start
// with values that mean "not set up yet".
class PortalTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::access("/usr/bin/dbus-daemon", X_OK) != 0) GTEST_SKIP() << "dbus-daemon is not installed (package dbus-daemon)";
        // mkdtemp replaces the X characters in place, so it needs a writable string, which
        // afterwards holds the real path.
        std::string pattern = (fs::temp_directory_path() / "portal-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The temporary stream closes at the end of this statement, so the configuration is on
        // disk before the daemon is started.
        std::ofstream(dir / "bus.conf") << BUS_CONFIG;

        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The daemon prints its address into the pipe. The parent closes its own copy of the write
        // end after the spawn; otherwise a daemon that died early would never show up as end of
        // file in the loop below.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // It complains about fd limits it may not raise; not this test's business.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string config = "--config-file=" + (dir / "bus.conf").string();
        std::vector<std::string> args{"dbus-daemon", config, "--nofork", "--print-address"};
        // posix_spawn takes mutable pointers ended by a null one. They point into args, which must
        // not change until the call is done.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int err = posix_spawn(&daemon, "/usr/bin/dbus-daemon", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ASSERT_EQ(err, 0) << "dbus-daemon could not start";
        // The address, one line.
        pollfd p{out[0], POLLIN, 0};
        char buf[512];
        std::string line;
        // The line may arrive in pieces, so reading goes on until a newline, with at most five
        // seconds of waiting per piece. A read of 0 means the daemon closed its output.
        while (line.find('\n') == std::string::npos && ::poll(&p, 1, 5000) > 0) {
            const ssize_t n = ::read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<size_t>(n));
        }
        ::close(out[0]);
        ASSERT_NE(line.find('\n'), std::string::npos) << "dbus-daemon printed no address";
        address = line.substr(0, line.find('\n'));

        // Copied before setenv can invalidate the pointer. The optional tells a variable that was
        // unset from one that was empty.
        if (const char* v = std::getenv("DBUS_SESSION_BUS_ADDRESS")) savedAddress = v;
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        PortalSaveDialog::disconnect();
        // setSink hands back the sink it replaces, which TearDown puts back.
        quiet = Log::setSink([](const std::string&) {});
    }
    void TearDown() override {
        PortalSaveDialog::disconnect();
        // Factories installed by a test would otherwise outlive it and hand later tests paths in a
        // deleted directory.
        FileReference::setDialogFactories({});
        if (quiet) Log::setSink(quiet);
        if (savedAddress) setenv("DBUS_SESSION_BUS_ADDRESS", savedAddress->c_str(), 1);
        else unsetenv("DBUS_SESSION_BUS_ADDRESS");
        // The check matters: -1 means no daemon was started, and kill with -1 would signal every
        // process this user may signal. Waiting afterwards reaps the child, so it is gone before
        // its directory is removed.
        if (daemon > 0) {
            ::kill(daemon, SIGTERM);
            int status = 0;
            ::waitpid(daemon, &status, 0);
        }
        // The error_code overload reports trouble without throwing, so a leftover file cannot fail
        // the test.
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }

    // Runs the dialog and the stand-in side by side until the dialog ends.
    SaveDialog::Outcome run(PortalSaveDialog& dialog, FakeFileChooser& chooser) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            chooser.pump();
            SaveDialog::Outcome o = dialog.poll(0, true);
            if (o.kind != SaveDialog::Outcome::Pending) return o;
            usleep(500);
        }
        return {SaveDialog::Outcome::Pending, "", "timed out"};
    }

    SaveDialog::Request request() const {
        SaveDialog::Request r;
        r.fileName = "test.json";
        // The test never creates this folder; it only checks that the path reaches the portal.
        r.folder = (dir / "charts").string();
        r.title = "Save chart";
        r.filterName = "JSON";
        r.filterPattern = "*.json";
        return r;
    }

    pid_t daemon = -1;
    fs::path dir;
    std::string address;
    std::optional<std::string> savedAddress;
    Log::Sink quiet;
};

TEST_F(PortalTest, TheChoiceComesBackAsALocalPath) {
    const fs::path chosen = dir / "my chart!.json";
    // The name is given percent-encoded: %20 is byte 32, a space, and %21 is byte 33, an
    // exclamation mark. The dialog has to return the decoded name. The file itself need not exist.
    FakeFileChooser chooser(address, true, 0, "file://" + (dir / "my%20chart%21.json").string());
    ASSERT_TRUE(chooser.failure.empty()) << chooser.failure;
    PortalSaveDialog dialog;
    dialog.start(request());
    const SaveDialog::Outcome o = run(dialog, chooser);
    ASSERT_EQ(o.kind, SaveDialog::Outcome::Chosen) << o.reason;
    EXPECT_EQ(o.path, chosen.string());

    ASSERT_TRUE(chooser.call);
    const SaveFileCall& call = *chooser.call;
    EXPECT_EQ(call.parent, "") << "no window: no parent";
    EXPECT_EQ(call.title, "Save chart");
    EXPECT_EQ(call.strings.at("current_name"), "test.json");
    EXPECT_FALSE(call.strings.at("handle_token").empty());
    const std::string folder = (dir / "charts").string();
    std::vector<unsigned char> expected(folder.begin(), folder.end());
    // The closing NUL is part of the value, so a folder of 20 characters travels as 21 bytes.
    expected.push_back('\0');
    EXPECT_EQ(call.folder, expected) << "the folder as NUL-ended bytes";
    EXPECT_EQ(call.filterName, "JSON");
    EXPECT_EQ(call.filterPattern, "*.json");
    EXPECT_TRUE(call.modal);
}

TEST_F(PortalTest, ResponsesOtherThanAChoice) {
    struct Case {
        uint32_t code;
        std::string uri;
        SaveDialog::Outcome::Kind kind;
    };
    const std::vector<Case> cases = {
        {1, "", SaveDialog::Outcome::Cancelled},
        {2, "", SaveDialog::Outcome::Cancelled},
        {0, "sftp://host/chart.json", SaveDialog::Outcome::Failed},
    };
    // Each round ends both objects, the dialog before the chooser, since the next chooser must
    // become the owner of the same bus name. The last case reports success but names a file that
    // is not local, so it has to end as Failed and not as Cancelled.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        FakeFileChooser chooser(address, true, c.code, c.uri);
        ASSERT_TRUE(chooser.failure.empty()) << chooser.failure;
        PortalSaveDialog dialog;
        dialog.start(request());
        EXPECT_EQ(run(dialog, chooser).kind, c.kind);
    }
}

TEST_F(PortalTest, NoFileChooserOnTheBusHandsOverToTheNextDialog) {
    // Connected but without the portal's name. As the bus has nothing to activate for that name,
    // the daemon itself answers the call with a ServiceUnknown error.
    FakeFileChooser bystander(address, false, 0, "");
    ASSERT_TRUE(bystander.failure.empty()) << bystander.failure;
    PortalSaveDialog dialog;
    dialog.start(request());
    const SaveDialog::Outcome o = run(dialog, bystander);
    EXPECT_EQ(o.kind, SaveDialog::Outcome::Unavailable);
    EXPECT_NE(o.reason.find("ServiceUnknown"), std::string::npos) << o.reason;

    // Through FileReference: the next kind takes over.
    class Second : public SaveDialog {
    public:
        explicit Second(std::string p) : path(std::move(p)) {}
        std::string name() const override { return "second"; }
        void start(const Request&) override {}
        Outcome poll(double, bool) override { return {Outcome::Chosen, path, ""}; }
        std::string path;
    };
    const fs::path target = dir / "fallback.json";
    // The order is the order of trying: the portal reports Unavailable, then Second answers at its
    // first poll. target is captured by value because the factories stay installed after this test
    // body has returned.
    FileReference::setDialogFactories({[] { return std::make_unique<PortalSaveDialog>(); },
                                       [target] { return std::make_unique<Second>(target.string()); }});
    auto ref = std::make_shared<FileReference>();
    bool completed = false;
    ref->addEventListener(FileReference::COMPLETE, [&](Event&) { completed = true; });
    ref->save("{}", "fallback.json");
    // Dialogs only advance when pumped. 5000 rounds of half a millisecond allow at least 2.5
    // seconds before the test gives up.
    for (int i = 0; i < 5000 && !completed; ++i) {
        FileReference::pumpDialogs(0);
        usleep(500);
    }
    EXPECT_TRUE(completed);
    // Second only names a path and writes nothing, so the file's existence shows that
    // FileReference did the saving.
    EXPECT_TRUE(fs::exists(target));
}

TEST_F(PortalTest, NoBusMeansNoPortal) {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::optional<std::string> savedRuntime = runtime ? std::optional<std::string>(runtime) : std::nullopt;
    // With no address set, a session bus is conventionally looked for as a socket named bus in
    // this directory. The test's directory has none, which keeps a desktop's real bus out of
    // reach.
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    PortalSaveDialog dialog;
    dialog.start(request());
    // A single poll must be enough: with no bus there is nothing to wait for.
    EXPECT_EQ(dialog.poll(0, true).kind, SaveDialog::Outcome::Unavailable);
    // A bus is never started on demand.
    setenv("DBUS_SESSION_BUS_ADDRESS", "autolaunch:", 1);
    EXPECT_EQ(PortalSaveDialog::sessionBusAddress(), "");
    if (savedRuntime) setenv("XDG_RUNTIME_DIR", savedRuntime->c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
}

// An empty result means the URI was refused. A cut-off escape such as %2 is kept as it stands,
// while %00 refuses the whole URI, since a path cannot contain a NUL. In the request path the
// sender ":1.42" loses its colon and its dot becomes an underscore, giving 1_42.
TEST(PortalUri, OnlyLocalFilesAreTaken) {
    EXPECT_EQ(PortalSaveDialog::pathFromFileUri("file:///home/a/b%20c.json"), "/home/a/b c.json");
    EXPECT_EQ(PortalSaveDialog::pathFromFileUri("file://localhost/x.json"), "/x.json");
    EXPECT_EQ(PortalSaveDialog::pathFromFileUri("file:///a%2"), "/a%2");
    EXPECT_EQ(PortalSaveDialog::pathFromFileUri("file:///a%00b"), "");
    EXPECT_EQ(PortalSaveDialog::pathFromFileUri("https://example.com/x.json"), "");
    EXPECT_EQ(PortalSaveDialog::requestPath(":1.42", "flixel7_0"),
              "/org/freedesktop/portal/desktop/request/1_42/flixel7_0");
}

} // namespace
