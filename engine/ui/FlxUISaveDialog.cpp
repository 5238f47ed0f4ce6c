/*
 * Asks for a file name and folder in a panel drawn through its own camera. The owner calls start
 * once, then poll until the result is no longer Pending, and draw to show it. The Save button and
 * ENTER both lead to confirm, which checks the name, builds the path and may first ask about
 * replacing a file. The flag askingReplace switches the two buttons between Save/Cancel and
 * Replace/Back, so the flag, labels and message must change together.
 */
#include "ui/FlxUISaveDialog.h"

#include <sys/stat.h>

#include <cstdlib>

#include "app/FlxG.h"
#include "display/FlxCamera.h"
#include "input/FlxKey.h"
#include "text/FlxUIText.h"
#include "ui/FlxButton.h"
#include "ui/FlxUI.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUIStyle.h"

namespace flixel {

namespace {

constexpr int FIELD_X = 90;
// 440 - 90 - 14 = 336 px, which leaves 14 px free at the right.
constexpr int FIELD_W = FlxUISaveDialog::WIDTH - FIELD_X - 14;

std::shared_ptr<FlxUIText> label(FlxUI& panel, double x, double y, double w, const std::string& text, int size,
                                 uint32_t tint) {
    auto t = std::make_shared<FlxUIText>(x, y, w, text, size);
    t->setFormat(FlxUIStyle::FONT, size, tint);
    panel.add(t);
    return t;
}

std::shared_ptr<FlxSprite> rect(FlxUI& panel, double x, double y, int w, int h, uint32_t tint) {
    auto r = std::make_shared<FlxSprite>(x, y);
    r->makeGraphic(w, h, FlxColor::WHITE);
    r->color = tint;
    panel.add(r);
    return r;
}

bool exists(const std::string& path) {
    // Anything stat finds counts, a folder as much as a file.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace

FlxUISaveDialog::FlxUISaveDialog() {
    view = std::make_shared<FlxCamera>(0, 0, FlxG::width, FlxG::height);
    view->bgColor = 0x00000000;
    panel = std::make_shared<FlxUI>("save dialog");
    // The two rectangles are added before the texts, fields and buttons that lie on them; the
    // second is inset by 1 px, so the first shows as a border.
    rect(*panel, 0, 0, WIDTH, HEIGHT, FlxUIStyle::PANEL_EDGE);
    rect(*panel, 1, 1, WIDTH - 2, HEIGHT - 2, FlxUIStyle::PANEL);
    title = label(*panel, 12, 8, 0, "", 14, FlxUIStyle::TEXT);
    label(*panel, 12, 41, 0, "File name", FlxUIStyle::LABEL_SIZE, FlxUIStyle::TEXT_DIM);
    fileName = std::make_shared<FlxUIInputText>(FIELD_X, 40, FIELD_W, "", 10);
    panel->add(fileName);
    label(*panel, 12, 67, 0, "Folder", FlxUIStyle::LABEL_SIZE, FlxUIStyle::TEXT_DIM);
    folder = std::make_shared<FlxUIInputText>(FIELD_X, 66, FIELD_W, "", 10);
    panel->add(folder);
    note = label(*panel, 12, 92, WIDTH - 24, "", FlxUIStyle::LABEL_SIZE, FlxUIStyle::TEXT_DIM);
    saveButton = std::make_shared<FlxButton>(WIDTH - 184, HEIGHT - 30, "Save", [this] { confirm(); });
    cancelButton = std::make_shared<FlxButton>(WIDTH - 94, HEIGHT - 30, "Cancel", [this] {
        // One button with two roles: while the question is open it returns to editing, otherwise
        // it ends the dialog.
        if (askingReplace) {
            askingReplace = false;
            saveButton->setLabelText("Save");
            cancelButton->setLabelText("Cancel");
            setMessage("", false);
        } else {
            result = {Outcome::Cancelled, "", ""};
        }
    });
    panel->add(saveButton);
    panel->add(cancelButton);
    panel->scrollFactor.set(0, 0);
    panel->setCameras({view});
    // Floored so that an odd remainder still puts the panel on a whole pixel: a width of 1281
    // gives 420, not 420.5.
    panel->setPosition(std::floor((FlxG::width - WIDTH) / 2.0), std::floor((FlxG::height - HEIGHT) / 2.0));
}

FlxUISaveDialog::~FlxUISaveDialog() { panel->destroy(); }

double FlxUISaveDialog::panelX() const { return panel->x; }
double FlxUISaveDialog::panelY() const { return panel->y; }
const std::string& FlxUISaveDialog::message() const { return note->text(); }

std::string FlxUISaveDialog::whyBadName(const std::string& name) {
    if (name.empty()) return "Enter a file name.";
    if (name == "." || name == "..") return "\"" + name + "\" is not a file name.";
    // chosenPath appends the name to the folder, so a "/" in it would point into another folder.
    if (name.find('/') != std::string::npos) return "The name must be one file name, without \"/\".";
    // Tested as unsigned bytes, so UTF-8 bytes of 128 and up pass.
    for (unsigned char c : name)
        if (c < 32 || c == 127) return "The name cannot hold control characters.";
    return {};
}

void FlxUISaveDialog::start(const Request& request) {
    title->setText(request.title.empty() ? "Save file" : request.title);
    folder->setText(request.folder);
    fileName->setText(request.fileName);
    // A system dialog would take the focus from the game.
    FlxUIWidget::closePopup();
    if (FlxUIInputText* other = FlxUIInputText::focused()) other->setHasFocus(false);
    fileName->setHasFocus(true);
    setMessage("", false);
}

void FlxUISaveDialog::setMessage(const std::string& text, bool warning) {
    note->setText(text);
    note->color = warning ? FlxUIStyle::WARNING : FlxUIStyle::TEXT_DIM;
}

std::string FlxUISaveDialog::chosenPath() const {
    std::string dir = folder->text();
    // Expands "~" alone or before "/": with HOME "/home/me", "~/maps" becomes "/home/me/maps". A
    // form such as "~other" stays as typed, and so does "~" when HOME is unset or empty.
    if (dir == "~" || dir.rfind("~/", 0) == 0) {
        if (const char* home = std::getenv("HOME"); home && *home) dir = std::string(home) + dir.substr(1);
    }
    // An empty folder gives the bare name, a path relative to the working directory. It must be
    // handled before dir.back(), which needs at least one character.
    if (dir.empty()) return fileName->text();
    return dir + (dir.back() == '/' ? "" : "/") + fileName->text();
}

// Takes two passes for an existing file: the first sets askingReplace and returns, the second
// finds it set, skips the lookup and accepts the path.
void FlxUISaveDialog::confirm() {
    const std::string why = whyBadName(fileName->text());
    if (!why.empty()) {
        setMessage(why, true);
        // A click on Save or ENTER has taken the focus from the field, so it is given back for the
        // correction.
        fileName->setHasFocus(true);
        return;
    }
    const std::string path = chosenPath();
    if (!askingReplace && exists(path)) {
        askingReplace = true;
        saveButton->setLabelText("Replace");
        cancelButton->setLabelText("Back");
        setMessage("\"" + fileName->text() + "\" already exists there. Replace it?", true);
        return;
    }
    result = {Outcome::Chosen, path, ""};
}

SaveDialog::Outcome FlxUISaveDialog::poll(double elapsed, bool hasInput) {
    // A settled result is returned again on later polls without touching the widgets. Without
    // input the panel is not updated at all.
    if (result.kind != Outcome::Pending || !hasInput) return result;
    // Taken before the panel updates, because the fields take their typing there.
    const std::string before = chosenPath();
    panel->update(elapsed);
    // A button may have settled the result during the update; returning here keeps an ESC in the
    // same frame from overwriting it.
    if (result.kind != Outcome::Pending) return result;
    // Editing the name or folder withdraws the question.
    if (askingReplace && chosenPath() != before) {
        // Withdrawn before the keys are read, so an ENTER in the same frame makes confirm look up
        // the new path.
        askingReplace = false;
        saveButton->setLabelText("Save");
        cancelButton->setLabelText("Cancel");
        setMessage("", false);
    }
    if (FlxG::keys.justPressed(FlxKey::ESCAPE)) {
        // Runs the button's own handler, so ESC answers the question just as "Back" does.
        if (askingReplace) cancelButton->onClick();
        else result = {Outcome::Cancelled, "", ""};
    } else if (FlxG::keys.justPressed(FlxKey::ENTER)) {
        confirm();
    } else if (FlxG::keys.justPressed(FlxKey::TAB)) {
        // The tab character itself does not reach the text, as the fields drop control characters.
        if (fileName->hasFocus()) folder->setHasFocus(true);
        else fileName->setHasFocus(true);
    }
    return result;
}

void FlxUISaveDialog::draw(Renderer& renderer) {
    view->beginDraw();
    // Filled before the panel is drawn, so the black dims the game and not the dialog.
    view->fill(0xFF000000, 0.45);
    panel->draw();
    view->render(renderer);
}

} // namespace flixel
