/*
 * Builds a header plus one hidden face and text per entry, which setOpen shows or hides together.
 * On each update, hoveredRow names what lies under the pointer; a press stores that row and a
 * release acts if the row is still the same. A pick runs setSelectedLabel, then setOpen(false),
 * then the callback, so the callback finds the menu in its final state.
 */
#include "ui/FlxUIDropDownMenu.h"

#include "app/FlxG.h"
#include "text/FlxUIText.h"
#include "ui/FlxUIStyle.h"

namespace flixel {

namespace {
// pressedRow: nothing pressed, or the header.
constexpr int NONE = -2;
// Entries count from 0, so both markers stay negative. The class starts pressedRow at -2, which is
// NONE written as a number; change the two together.
constexpr int HEADER = -1;
} // namespace

std::vector<FlxUIDropDownMenu::StrNameLabel> FlxUIDropDownMenu::makeStrIdLabelArray(
    const std::vector<std::string>& items, bool useIndexId) {
    std::vector<StrNameLabel> out;
    out.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) out.push_back({useIndexId ? std::to_string(i) : items[i], items[i]});
    return out;
}

FlxUIDropDownMenu::FlxUIDropDownMenu(double px, double py, std::vector<StrNameLabel> entries,
                                     std::function<void(const std::string&)> onPick)
    : FlxUIWidget(px, py), callback(std::move(onPick)), list(std::move(entries)) {
    boxWidth = WIDTH;
    boxHeight = ROW;
    headerEdge = addRect(0, 0, WIDTH, ROW, FlxUIStyle::EDGE);
    addRect(1, 1, WIDTH - 2, ROW - 2, FlxUIStyle::FACE);
    headerText = addLabel(3, 0, WIDTH - ROW - 4, "", FlxUIStyle::LABEL_SIZE, FlxUIStyle::TEXT);
    headerText->setWordWrap(false);
    arrow = addLabel(WIDTH - ROW + 3, 0, 0, "v", FlxUIStyle::LABEL_SIZE, FlxUIStyle::TEXT_DIM);

    const int rows = static_cast<int>(list.size());
    // Three entries give 47 px: three 15 px rows plus a 1 px border above and below, which is why
    // the rows start at ROW + 1.
    listEdge = addRect(0, ROW, WIDTH, std::max(1, rows * ROW + 2), FlxUIStyle::EDGE);
    listEdge->visible = false;
    for (int i = 0; i < rows; ++i) {
        auto face = addRect(1, ROW + 1 + i * ROW, WIDTH - 2, ROW, FlxUIStyle::FIELD);
        auto text = addLabel(4, ROW + 1 + i * ROW, WIDTH - 8, list[static_cast<size_t>(i)].label,
                             FlxUIStyle::LABEL_SIZE, FlxUIStyle::TEXT);
        text->setWordWrap(false);
        face->visible = text->visible = false;
        rowFaces.push_back(face);
        rowTexts.push_back(text);
    }
    // Preselects the first entry without calling back. It writes to headerText, so that label must
    // exist by now.
    if (!list.empty()) setSelectedLabel(list.front().label);
}

void FlxUIDropDownMenu::setSelectedLabel(const std::string& label) {
    headerLabel = label;
    // Cleared first, so a label that no entry has leaves no stale id. Among duplicate labels the
    // first entry gives the id.
    headerId.clear();
    for (const StrNameLabel& e : list)
        if (e.label == label) {
            headerId = e.name;
            break;
        }
    headerText->setText(label);
}

void FlxUIDropDownMenu::setOpen(bool on) {
    // Claims and drops the popup once per real change. As open is set before either call, a nested
    // call with the same value returns here.
    if (on == open) return;
    open = on;
    listEdge->visible = on;
    for (size_t i = 0; i < rowFaces.size(); ++i) rowFaces[i]->visible = rowTexts[i]->visible = on;
    if (on) claimPopup();
    else dropPopup();
    pressedRow = NONE;
}

void FlxUIDropDownMenu::closeOwnPopup() { setOpen(false); }

bool FlxUIDropDownMenu::popupCovers() const {
    // Header, rows and both border lines: 15 + 3 * 15 + 2 = 62 px for three entries.
    return open && pointerIn(0, 0, WIDTH, ROW + static_cast<double>(list.size()) * ROW + 2);
}

int FlxUIDropDownMenu::hoveredRow() const {
    if (pointerIn(0, 0, WIDTH, ROW)) return HEADER;
    if (!open) return NONE;
    // Row 0 starts at y 16. The border lines belong to no row, so a click there picks nothing, yet
    // popupCovers keeps the list open.
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        if (pointerIn(0, ROW + 1 + i * ROW, WIDTH, ROW)) return i;
    return NONE;
}

void FlxUIDropDownMenu::update(double elapsed) {
    FlxUIWidget::update(elapsed);
    const int row = pointerFree() ? hoveredRow() : NONE;
    headerEdge->color = row == HEADER || open ? FlxUIStyle::ACCENT : FlxUIStyle::EDGE;
    for (int i = 0; i < static_cast<int>(rowFaces.size()); ++i)
        rowFaces[static_cast<size_t>(i)]->color = i == row ? FlxUIStyle::FACE_PRESSED : FlxUIStyle::FIELD;

    if (FlxG::mouse.justPressed()) {
        pressedRow = row;
        // A press anywhere off the menu closes the list.
        if (row == NONE && open && !popupCovers()) setOpen(false);
    }
    if (!FlxG::mouse.justReleased()) return;
    const int pressed = pressedRow;
    pressedRow = NONE;
    // A click counts when press and release meet on one row: pressing row 1 and releasing on row 2
    // does nothing.
    if (pressed == NONE || pressed != row) return;
    if (row == HEADER) {
        setOpen(!open);
        return;
    }
    const StrNameLabel picked = list[static_cast<size_t>(row)];
    setSelectedLabel(picked.label);
    setOpen(false);
    if (callback) callback(picked.name);
}

} // namespace flixel
