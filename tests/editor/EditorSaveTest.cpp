// Saving through the dialog, the autosave and the two loads.
#include "EditorTestSupport.h"

#include <fstream>
#include <sstream>

#include "app/IOErrorEvent.h"
#include "ui/FlxUISaveDialog.h"

namespace editor_test {
namespace {

// Binary mode keeps line ends as they are on disk, which the one-line check depends on. A file
// that can't be opened reads as an empty string, so tests ask fs::exists where the difference
// matters.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A dialog that picks a file (or cancels) on its first poll, remembering what it was asked.
struct Picks {
    // One request for each dialog started, in the order they were opened.
    std::vector<flixel::SaveDialog::Request> requests;
    // Shared by all open dialogs and used up from the front: the first dialog polled takes the
    // first answer.
    std::vector<flixel::SaveDialog::Outcome> answers;
};
class PickingDialog : public flixel::SaveDialog {
public:
    // Keeps a reference, so the Picks must outlive each dialog made with it. The fixture owns
    // them.
    explicit PickingDialog(Picks& p) : picks(p) {}
    std::string name() const override { return "picking"; }
    void start(const Request& r) override { picks.requests.push_back(r); }
    Outcome poll(double, bool) override {
        // With no answer queued a default Outcome goes back, which leaves the dialog open. A test
        // can therefore open a dialog first and decide its result later.
        if (picks.answers.empty()) return {};
        Outcome o = picks.answers.front();
        picks.answers.erase(picks.answers.begin());
        return o;
    }

private:
    Picks& picks;
};

class EditorSave : public EditorTest {
protected:
    // Call this before saveLevel, so that the dialog it opens comes from this factory. Without it
    // the in-game dialog is used.
    void usePicks() {
        flixel::FileReference::setDialogFactories({[this] { return std::make_unique<PickingDialog>(picks); }});
    }
    // This just queues the choice. The file is written in a later step, when the dialog is polled.
    void pick(const fs::path& file) { picks.answers.push_back({flixel::SaveDialog::Outcome::Chosen, file.string(), ""}); }
    Picks picks;
};

TEST_F(EditorSave, TheDefaultChartOffersTestJsonAndWritesOneCompactLine) {
    usePicks();
    ChartingState& e = open();
    e.saveLevel();
    // No step has run yet: the request is made inside saveLevel itself.
    ASSERT_EQ(picks.requests.size(), 1u);
    EXPECT_EQ(picks.requests[0].fileName, "test.json");
    EXPECT_EQ(picks.requests[0].title, "Save chart");
    EXPECT_EQ(picks.requests[0].filterPattern, "*.json");
    // The charts folder sits beside the save file.
    const fs::path charts = fs::path(flixel::FlxG::save.filePath()).parent_path() / "charts";
    EXPECT_EQ(picks.requests[0].folder, charts.string());
    EXPECT_TRUE(fs::is_directory(charts)) << "made on demand";

    const fs::path target = charts / "test.json";
    pick(target);
    EXPECT_FALSE(fs::exists(target)) << "nothing before the next frame";
    step();
    const std::string text = readFile(target);
    // rfind with position 0 can match at the very start alone, so this is a starts-with check.
    EXPECT_EQ(text.rfind("{\"song\":{", 0), 0u) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find("\"validScore\":false"), std::string::npos);
    EXPECT_EQ(text, e._song->toText());
    // The editor lets go of its file reference once the save has ended.
    EXPECT_EQ(e._file, nullptr);
}

TEST_F(EditorSave, AChartFileWritesBackAsItCameApartFromTheEditorsOwnChanges) {
    const std::string fixture = readFile(std::string(TEST_FIXTURES) + "/charts/odd-keys.json");
    auto loaded = Song::parseJSONshit(fixture);
    ASSERT_TRUE(loaded);
    usePicks();
    ChartingState& e = open(std::make_shared<Song>(std::move(loaded.value())));
    step(2);
    const fs::path target = saveDir / "odd.json";
    // Queued before the dialog exists, which works because answers wait until a poll takes them.
    pick(target);
    e.saveLevel();
    step();

    // Both sides are parsed, so spacing does not matter. An ordered_json keeps keys in the order
    // they were read and compares them in that order, so a save that reordered the chart's keys
    // would fail.
    auto expected = nlohmann::ordered_json::parse(fixture);
    auto& record = expected["song"];
    // Loading marks the score valid. Assigning to a key that exists keeps its place; a new one
    // would go to the end of the record.
    record["validScore"] = true;
    // The section every opening appends.
    record["notes"].push_back(nlohmann::ordered_json::parse(
        R"({"lengthInSteps":16,"altAnim":false,"typeOfSection":0,"sectionNotes":[],"bpm":102,"changeBPM":false,"mustHitSection":true})"));
    EXPECT_EQ(nlohmann::ordered_json::parse(readFile(target)), expected) << readFile(target);
}

TEST_F(EditorSave, ANameThatIsNoFileNameSuggestsChartJson) {
    usePicks();
    ChartingState& e = open(chart("../../etc/passwd", 100, {{}}));
    e.saveLevel();
    ASSERT_EQ(picks.requests.size(), 1u);
    // The dialog still opens; a name with folder parts in it is just not offered.
    EXPECT_EQ(picks.requests[0].fileName, "chart.json");
}

TEST_F(EditorSave, CancelWritesNothingAndASecondSaveOpensASecondDialog) {
    usePicks();
    ChartingState& e = open();
    e.saveLevel();
    e.saveLevel();
    EXPECT_EQ(picks.requests.size(), 2u);
    EXPECT_EQ(flixel::FileReference::openDialogs(), 2u);
    // The answers go out in opening order: the first dialog is cancelled and the second gets the
    // file. One step settles both.
    picks.answers.push_back({flixel::SaveDialog::Outcome::Cancelled, "", ""});
    pick(saveDir / "second.json");
    step();
    EXPECT_EQ(flixel::FileReference::openDialogs(), 0u);
    EXPECT_EQ(e._file, nullptr);
    // The first dialog's end let go of the second's listeners; its file is written all the same.
    EXPECT_TRUE(fs::exists(saveDir / "second.json"));
}

TEST_F(EditorSave, AFailedSaveSaysSoUntilASaveWorks) {
    usePicks();
    ChartingState& e = open();
    const std::string before = readFile(saveDir / "tallowcat77" / "marrowtune.json");
    // The parent folder does not exist, so the file can't be created.
    pick(saveDir / "no such folder" / "test.json");
    e.saveLevel();
    step();
    // A failed save releases the file reference just as a finished one does.
    EXPECT_EQ(e._file, nullptr);
    // The message is checked up to the colon; the reason after it is left open.
    EXPECT_NE(e.saveProblem().find("Could not save " + (saveDir / "no such folder" / "test.json").string() + ": "),
              std::string::npos)
        << e.saveProblem();
    pick(saveDir / "test.json");
    e.saveLevel();
    step();
    EXPECT_EQ(e.saveProblem(), "");
}

TEST_F(EditorSave, AnEndedEditorStillGetsItsFile) {
    usePicks();
    ChartingState& e = open();
    e.saveLevel();
    // The dialog is still unanswered when the editor is replaced. FileReference keeps it going, so
    // the answer given later still leads to a file.
    flixel::FlxG::resetState();
    step(2);
    // The old editor may be destroyed by now, so e serves for its address alone.
    ASSERT_NE(&editor(), &e);
    pick(saveDir / "late.json");
    step();
    EXPECT_TRUE(fs::exists(saveDir / "late.json"));
}

TEST_F(EditorSave, TheInGameDialogByClicksAndTyping) {
    ChartingState& e = open();
    e.saveLevel();
    step();
    ASSERT_TRUE(flixel::FileReference::modalOpen());
    // The dialog is centred on the 1280 by 720 screen; the clicks below are measured from its top
    // left corner.
    const double px = (1280 - flixel::FlxUISaveDialog::WIDTH) / 2.0, py = (720 - flixel::FlxUISaveDialog::HEIGHT) / 2.0;
    // Clear the name and type one with a folder in it: refused.
    click(px + 200, py + 46);
    // The suggested test.json has nine characters, and the spare presses do nothing to an empty
    // field.
    for (int i = 0; i < 12; ++i) tap(FlxKey::BACKSPACE);
    type("a/b.json");
    tap(FlxKey::ENTER);
    EXPECT_TRUE(flixel::FileReference::modalOpen());
    EXPECT_EQ(editorOrNull(), &e) << "ENTER went to the dialog, not to a play-test";
    // Exactly the eight characters of a/b.json, which stayed in the field after the refusal.
    for (int i = 0; i < 8; ++i) tap(FlxKey::BACKSPACE);
    type("mine.json");
    // The Save button.
    click(px + flixel::FlxUISaveDialog::WIDTH - 184 + 20, py + flixel::FlxUISaveDialog::HEIGHT - 30 + 10);
    step();
    const fs::path written = ChartingState::chartsFolder() + "/mine.json";
    EXPECT_EQ(readFile(written), e._song->toText());
    EXPECT_FALSE(flixel::FileReference::modalOpen());

    // Again: the file exists, so the dialog asks first.
    e._song->notes[0].sectionNotes.push_back({100, 1, 0});
    e.saveLevel();
    step();
    // The field takes keys without a click here, and nine presses clear test.json.
    for (int i = 0; i < 9; ++i) tap(FlxKey::BACKSPACE);
    type("mine.json");
    tap(FlxKey::ENTER);
    EXPECT_TRUE(flixel::FileReference::modalOpen()) << "the replace question";
    // The first ENTER just raises the question, so the file must still hold the old chart.
    EXPECT_EQ(readFile(written).find("[100,1,0]"), std::string::npos);
    tap(FlxKey::ENTER);
    step();
    EXPECT_NE(readFile(written).find("[100,1,0]"), std::string::npos);

    // ESC cancels; the editor's keys come back.
    e.saveLevel();
    step();
    tap(FlxKey::ESCAPE);
    step();
    EXPECT_FALSE(flixel::FileReference::modalOpen());
    // TAB moves from the Note tab to the next one, which shows that keys reach the editor again.
    tap(FlxKey::TAB);
    EXPECT_EQ(e.UI_box->selected_tab_id(), "Section");
}

TEST_F(EditorSave, AddedNotesAutosaveAndSustainEditsDoNot) {
    ChartingState& e = open(chart("Test", 100, {{}}));
    const auto p = toScreen(1 * 40 + 20, 60);
    click(p.x, p.y);
    // Reads the file from disk and not the save in memory, so a change that was not flushed would
    // show up as missing.
    const auto onDisk = [] {
        auto save = nlohmann::json::parse(std::ifstream(flixel::FlxG::save.filePath()));
        return save.at("autosave").get<std::string>();
    };
    const std::string first = onDisk();
    EXPECT_NE(first.find("[150,1,0]"), std::string::npos) << first;
    tap(FlxKey::E);
    EXPECT_EQ(entries()[0][2], 150);
    // E has changed the entry in memory to 150, but the file must still hold the text from the
    // add.
    EXPECT_EQ(onDisk(), first);
    EXPECT_EQ(e.saveProblem(), "");
}

TEST_F(EditorSave, LoadAutosaveOpensItAgainWithOneMoreSection) {
    ChartingState& e = open(chart("Test", 100, {{}}));
    e.addNote();
    // Parsed before the save is closed. The autosaved chart already has the section that the first
    // opening appended, so it holds two, and opening it again makes three.
    const auto autosaved = Song::parseJSONshit(flixel::FlxG::save.readString("autosave"));
    ASSERT_TRUE(autosaved);
    // It survives a restart: the save is closed and bound again first.
    flixel::FlxG::save.close();
    // Binding again brings the data back from disk, so the load below can't lean on what was in
    // memory.
    flixel::FlxG::save.bind("marrowtune", "tallowcat77");
    e.loadAutosave();
    step(2);
    ChartingState& again = editor();
    ASSERT_NE(&again, &e);
    EXPECT_EQ(again._song->notes.size(), autosaved->notes.size() + 1);
    EXPECT_TRUE(again._song->validScore);
    // The loaded chart becomes the play screen's record as well, so both work on one object.
    EXPECT_EQ(again._song.get(), PlayState::SONG.get());
}

TEST_F(EditorSave, BadLoadsLeaveTheEditorAsItIs) {
    ChartingState& e = open(chart("Test", 100, {{}}));
    const std::string before = e._song->toText();
    struct Case {
        const char* name;
        std::function<void()> load;
        const char* logged;
    };
    // The order matters: the first case needs a save without an autosave, and the next two put bad
    // values there.
    const std::vector<Case> cases = {
        {"no autosave", [&] { e.loadAutosave(); }, "no autosaved chart"},
        {"a number", [&] {
             flixel::FlxG::save.data["autosave"] = 5;
             e.loadAutosave();
         }, "not a chart text"},
        {"not a chart", [&] {
             // This is valid JSON, but its song is a list and not a record.
             flixel::FlxG::save.data["autosave"] = "{\"song\": []}";
             e.loadAutosave();
         }, "could not be read"},
        {"missing file", [&] { e.loadJson("No Such Song"); }, "could not be read"},
        {"refused name", [&] { e.loadJson("../../etc"); }, "refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        c.load();
        // Two frames give a wrongly requested state switch time to happen before the editor is
        // compared.
        step(2);
        EXPECT_EQ(editorOrNull(), &e);
        EXPECT_EQ(e._song->toText(), before);
        EXPECT_TRUE(log.contains(c.logged)) << (log.lines.empty() ? "" : log.lines.back());
    }
}

TEST_F(EditorSave, ReloadJsonReadsTheSongsChartWithoutASuffix) {
    ChartingState& e = open(chart("Cobblewick", 100, {{}}));
    e.loadJson("Cobblewick");
    step(2);
    ChartingState& again = editor();
    ASSERT_NE(&again, &e);
    // The expected chart is read under lower-case names for both the folder and the file, with no
    // difficulty added to the name.
    auto file = Song::loadFromJson("cobblewick", "cobblewick");
    ASSERT_TRUE(file);
    EXPECT_EQ(again._song->notes.size(), file->notes.size() + 1);
}

} // namespace
} // namespace editor_test
