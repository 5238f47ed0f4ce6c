/*
 * Tests the way from save() to a file: a dialog is started, polled once per frame or pump, and its
 * outcome becomes a written file or an error, reported by an event. Scripted fakes stand in for
 * the dialog and answer after a set number of polls. The zenity tests run the real dialog class
 * against a shell script on a private PATH. Dialog factories, the log sink and environment
 * variables belong to the whole process, so the fixtures undo their own changes in TearDown().
 */
#include <sys/stat.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "app/FileReference.h"
#include "app/FlxG.h"
#include "app/IOErrorEvent.h"
#include "platform/dialog/ZenitySaveDialog.h"
#include "platform/headless/HeadlessGame.h"
#include "app/FlxState.h"
#include "util/Log.h"

namespace savetest {
namespace {

using namespace flixel;

// A dialog that answers after a number of frames.
class FakeDialog : public SaveDialog {
public:
    // `frames` counts the polls up to and including the one that answers. `seen` may be null;
    // otherwise it belongs to the test and must outlive the dialog.
    struct Script {
        int frames = 1;
        Outcome outcome;
        std::vector<Request>* seen = nullptr;
    };
    explicit FakeDialog(Script s) : script(std::move(s)) {}
    std::string name() const override { return "fake"; }
    void start(const Request& request) override {
        if (script.seen) script.seen->push_back(request);
    }
    // The count drops before the test, so frames = 1 answers on the first poll, while frames = 2
    // gives an empty, still pending outcome first. Later polls repeat the answer.
    Outcome poll(double, bool) override { return --script.frames > 0 ? Outcome{} : script.outcome; }

private:
    Script script;
};

class FileReferenceTest : public SaveDir {
protected:
    void SetUp() override {
        SaveDir::SetUp();
        // Collects log lines in the fixture and keeps the sink that was installed before, for
        // TearDown() to put back.
        quiet = Log::setSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        FileReference::setDialogFactories({});
        // The sink set in SetUp() captures this, so it must be gone before the fixture is
        // destroyed.
        Log::setSink(quiet);
        SaveDir::TearDown();
    }
    void use(std::vector<FakeDialog::Script> scripts) {
        std::vector<FileReference::DialogFactory> factories;
        // Each factory captures its own copy of the script, so a dialog made from it starts with
        // the full frame count.
        for (auto& s : scripts) factories.push_back([s] { return std::make_unique<FakeDialog>(s); });
        FileReference::setDialogFactories(std::move(factories));
    }
    // Listens to all three events, recording them in order.
    std::vector<std::string> listen(FileReference& ref) {
        // The listeners append to this member later, when dialogs are pumped, so tests read
        // `events` itself. Clearing it keeps an earlier reference's events out of the result.
        events.clear();
        for (const char* type : {FileReference::COMPLETE, FileReference::CANCEL, FileReference::IO_ERROR})
            ref.addEventListener(type, [this](Event& e) {
                events.push_back(e.type);
                // Only an IOErrorEvent changes errorText; after other events it still holds the
                // previous reason.
                if (auto* io = dynamic_cast<IOErrorEvent*>(&e)) errorText = io->text;
            });
        return events;
    }

    std::vector<std::string> events;
    std::string errorText;
    std::vector<std::string> log;
    Log::Sink quiet;
};

TEST_F(FileReferenceTest, TheChosenFileIsWrittenAndCompleteComesInALaterFrame) {
    std::vector<SaveDialog::Request> seen;
    const fs::path target = root / "test.json";
    // The fake answers on its first poll, so as long as no frame has run there can be neither a
    // file nor an event.
    use({{1, {SaveDialog::Outcome::Chosen, target.string(), ""}, &seen}});
    HeadlessGame game;
    game.start([] { return std::make_shared<FlxState>(); });

    auto ref = std::make_shared<FileReference>();
    ref->folder = root.string();
    ref->title = "Save chart";
    listen(*ref);
    ASSERT_TRUE(ref->save("{\"song\":{}}", "test.json"));
    EXPECT_TRUE(events.empty()) << "nothing is dispatched inside save()";
    EXPECT_FALSE(fs::exists(target));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].fileName, "test.json");
    EXPECT_EQ(seen[0].folder, root.string());
    EXPECT_EQ(seen[0].title, "Save chart");

    // The engine keeps the reference alive while its dialog runs.
    std::weak_ptr<FileReference> weak = ref;
    ref.reset();
    // One step covers the rest of the flow: the dialog is polled, the file is written, the
    // listeners run and the last reference is dropped.
    game.step();
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_EQ(readText(target), "{\"song\":{}}");
    EXPECT_TRUE(weak.expired()) << "and lets it go once its listeners have run";
    EXPECT_EQ(FileReference::openDialogs(), 0u);
}

TEST_F(FileReferenceTest, CancelWritesNothingAndFailuresCarryTheReason) {
    const fs::path target = root / "kept.json";
    // The old content lets every case below show that the existing file was left alone.
    writeText(target, "old");
    struct Case {
        const char* name;
        SaveDialog::Outcome outcome;
        const char* event;
    };
    const std::vector<Case> cases = {
        {"cancel", {SaveDialog::Outcome::Cancelled, "", ""}, "cancel"},
        {"missing folder", {SaveDialog::Outcome::Chosen, (root / "gone" / "x.json").string(), ""}, "ioError"},
        {"dialog failure", {SaveDialog::Outcome::Failed, "", "not a local file: https://x"}, "ioError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two polls are needed, so the first pump shows that a pending dialog dispatches nothing
        // and the second brings the event.
        use({{2, c.outcome, nullptr}});
        auto ref = std::make_shared<FileReference>();
        listen(*ref);
        ref->save("new", "kept.json");
        FileReference::pumpDialogs(0);
        EXPECT_TRUE(events.empty());
        FileReference::pumpDialogs(0);
        EXPECT_EQ(events, std::vector<std::string>{c.event});
        if (std::string(c.event) == "ioError") {
            EXPECT_NE(errorText.find(": "), std::string::npos) << errorText;
        }
        EXPECT_EQ(readText(target), "old");
        // Writing into a missing folder has to fail without creating that folder.
        EXPECT_FALSE(fs::exists(root / "gone"));
    }
}

TEST_F(FileReferenceTest, AnUnavailableDialogHandsOverToTheNext) {
    const fs::path target = root / "second.json";
    // Each fake takes one poll: the first pump learns that the first dialog is unavailable, and
    // the second gets the answer of its successor.
    use({{1, {SaveDialog::Outcome::Unavailable, "", "no session bus"}, nullptr},
         {1, {SaveDialog::Outcome::Chosen, target.string(), ""}, nullptr}});
    auto ref = std::make_shared<FileReference>();
    listen(*ref);
    ref->save("text", "second.json");
    FileReference::pumpDialogs(0);
    EXPECT_TRUE(events.empty());
    FileReference::pumpDialogs(0);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_EQ(readText(target), "text");

    // When the last one cannot run either: an error, not silence.
    use({{1, {SaveDialog::Outcome::Unavailable, "", "zenity is not on PATH"}, nullptr}});
    ref->save("text", "x.json");
    FileReference::pumpDialogs(0);
    // Looks at the last event because `events` still holds the "complete" of the first half.
    EXPECT_EQ(events.back(), "ioError");
    EXPECT_NE(errorText.find("zenity is not on PATH"), std::string::npos) << errorText;
}

TEST_F(FileReferenceTest, TheDialogKindFollowsTheEnvironment) {
    // Makes each default dialog only to ask for its name; none of them is started.
    auto kinds = [] {
        std::vector<std::string> names;
        for (auto& make : FileReference::defaultFactories()) names.push_back(make()->name());
        return names;
    };
    HeadlessGame game;
    unsetenv("FLX_SAVE_DIALOG");
    EXPECT_EQ(kinds(), std::vector<std::string>{"ingame"}) << "headless games use the in-game dialog";
    for (const char* forced : {"portal", "zenity", "ingame"}) {
        setenv("FLX_SAVE_DIALOG", forced, 1);
        EXPECT_EQ(kinds(), std::vector<std::string>{forced});
    }
    unsetenv("FLX_SAVE_DIALOG");
}

// zenity stand-ins on a PATH of their own.
class ZenityTest : public FileReferenceTest {
protected:
    void SetUp() override {
        FileReferenceTest::SetUp();
        bin = root / "bin";
        fs::create_directories(bin);
        // Records only variables that are set, so one that was missing has no entry in `saved`.
        for (const char* name : {"PATH", "DISPLAY", "WAYLAND_DISPLAY"})
            if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
        // The private folder is the whole PATH, so a zenity installed on the machine cannot be
        // found.
        setenv("PATH", bin.c_str(), 1);
        setenv("DISPLAY", ":99", 1);
        unsetenv("WAYLAND_DISPLAY");
    }
    void TearDown() override {
        // Unset first, then restored from `saved`: a variable that did not exist before the test
        // must not exist after it. SetUp() has already removed WAYLAND_DISPLAY.
        unsetenv("PATH");
        unsetenv("DISPLAY");
        for (auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
        FileReferenceTest::TearDown();
    }
    // A zenity that writes its arguments (one a line) to args.txt, prints `out` and exits.
    void fakeZenity(const std::string& out, int status) {
        // The script gets by with shell built-ins, because PATH holds nothing else. `out` lands
        // between single quotes, so the caller must escape any quote in it.
        const fs::path script = bin / "zenity";
        writeText(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + (root / "args.txt").string() +
                              "'\nprintf '%s' '" + out + "'\nexit " + std::to_string(status) + "\n");
        fs::permissions(script, fs::perms::owner_all);
    }
    // Drives a real child process, so it sleeps a millisecond between polls and gives up after
    // 2000 of them, about two seconds or a little more.
    SaveDialog::Outcome run(const SaveDialog::Request& request) {
        ZenitySaveDialog dialog;
        dialog.start(request);
        for (int i = 0; i < 2000; ++i) {
            SaveDialog::Outcome o = dialog.poll(0, true);
            if (o.kind != SaveDialog::Outcome::Pending) return o;
            usleep(1000);
        }
        return {};
    }

    fs::path bin;
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(ZenityTest, ArgumentsAreOneVectorAndTheExitStatusDecides) {
    // Spaces, double quotes and an apostrophe would be split or altered if the arguments or the
    // answer passed through a shell command line.
    const std::string chosen = (root / "my \"charts\" folder" / "song's chart.json").string();
    SaveDialog::Request request;
    request.folder = (root / "a folder with spaces").string();
    request.fileName = "it's \"quoted\".json";
    request.title = "Save chart";
    request.filterName = "JSON";
    request.filterPattern = "*.json";

    struct Case {
        const char* name;
        std::string printed;
        int status;
        SaveDialog::Outcome::Kind kind;
    };
    // Status 0 counts as chosen only with a usable path in the output; 1 means cancelled, and 255
    // means the dialog could not run, so another one may take over.
    const std::vector<Case> cases = {
        {"chosen", chosen + "\n", 0, SaveDialog::Outcome::Chosen},
        {"cancelled", "", 1, SaveDialog::Outcome::Cancelled},
        {"broken", "", 255, SaveDialog::Outcome::Unavailable},
        {"no path", "not a path\n", 0, SaveDialog::Outcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A single quote inside the script's quoting closes it, escapes one and reopens it.
        std::string printed;
        // For example, song's becomes song'\''s in the script.
        for (char ch : c.printed) printed += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
        fakeZenity(printed, c.status);
        const SaveDialog::Outcome o = run(request);
        EXPECT_EQ(o.kind, c.kind) << o.reason;
        if (c.kind == SaveDialog::Outcome::Chosen) {
            // The script printed a newline after the path, so equality also shows that it was
            // stripped.
            EXPECT_EQ(o.path, chosen);
        }
    }
    // Every run overwrites args.txt, and all runs used the same request, so reading the last one
    // is enough. One argument per line shows that spaces and quotes did not split any of them.
    const std::string args = readText(root / "args.txt");
    EXPECT_EQ(args, "--file-selection\n--save\n--confirm-overwrite\n--filename=" + request.folder + "/" +
                        request.fileName + "\n--file-filter=JSON | *.json\n--title=Save chart\n");
}

TEST_F(ZenityTest, WithoutZenityOrADisplayItIsUnavailable) {
    SaveDialog::Request request;
    request.fileName = "x.json";
    EXPECT_EQ(run(request).kind, SaveDialog::Outcome::Unavailable) << "no zenity on PATH";
    fakeZenity("/tmp/x.json\n", 0);
    // The script is in place now and would answer with a path, so this time only the missing
    // display can make the dialog unavailable.
    unsetenv("DISPLAY");
    EXPECT_EQ(run(request).kind, SaveDialog::Outcome::Unavailable) << "no display";
}

} // namespace
} // namespace savetest
