/*
 * Keeps tabs, buttons and groups as parallel lists in name order, so one index serves all three. A
 * button click calls set_selected_tab, which marks the button and shows the matching group while
 * hiding the others. The group slots start out null and are filled by addGroup; layout places
 * everything again after a resize.
 */
#include "ui/FlxUITabMenu.h"

#include <algorithm>

#include "ui/FlxButton.h"
#include "ui/FlxUI.h"
#include "ui/FlxUIStyle.h"

namespace flixel {

FlxUITabMenu::FlxUITabMenu(std::vector<Tab> list, double px, double py) : FlxUIWidget(px, py), tabs(std::move(list)) {
    // Sorted before the buttons are made, since each one captures its index. Tabs with equal names
    // keep their given order.
    std::stable_sort(tabs.begin(), tabs.end(), [](const Tab& a, const Tab& b) { return a.name < b.name; });
    panelEdge = addRect(0, TAB_HEIGHT - 1, panelW, panelH - TAB_HEIGHT + 1, FlxUIStyle::PANEL_EDGE);
    panel = addRect(1, TAB_HEIGHT, panelW - 2, panelH - TAB_HEIGHT - 1, FlxUIStyle::PANEL);
    for (size_t i = 0; i < tabs.size(); ++i) {
        auto button = std::make_shared<FlxButton>(0, 0, tabs[i].label, [this, i] { set_selected_tab(static_cast<int>(i)); });
        buttons.push_back(button);
        add(button);
    }
    groups.resize(tabs.size());
    layout();
}

void FlxUITabMenu::resize(int w, int h) {
    panelW = std::max(1, w);
    // At least 22 px: the 20 px tab row, 1 px of panel and its bottom border.
    panelH = std::max(TAB_HEIGHT + 2, h);
    layout();
}

void FlxUITabMenu::layout() {
    sync();
    boxWidth = panelW;
    boxHeight = panelH;
    panelEdge->makeGraphic(panelW, panelH - TAB_HEIGHT + 1, FlxColor::WHITE);
    panelEdge->setPosition(x, y + TAB_HEIGHT - 1);
    panel->makeGraphic(std::max(1, panelW - 2), std::max(1, panelH - TAB_HEIGHT - 1), FlxColor::WHITE);
    panel->setPosition(x + 1, y + TAB_HEIGHT);
    const size_t n = buttons.size();
    for (size_t i = 0; i < n; ++i) {
        // Stretched across the width, the last one taking the remainder.
        const int left = static_cast<int>(panelW * i / n), right = static_cast<int>(panelW * (i + 1) / n);
        buttons[i]->resize(right - left, TAB_HEIGHT);
        buttons[i]->setPosition(x + left, y);
    }
    for (const auto& g : groups)
        if (g) g->setPosition(x, y + TAB_HEIGHT);
}

void FlxUITabMenu::addGroup(std::shared_ptr<FlxUI> content) {
    // A null group, or one whose name matches no tab, is ignored.
    if (!content) return;
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i].name != content->name) continue;
        // A second group for the same tab replaces the first, which must leave the menu before its
        // slot is overwritten.
        if (groups[i]) remove(groups[i], true);
        groups[i] = content;
        content->setPosition(0, TAB_HEIGHT);
        add(content);
        const bool first = selected < 0;
        // Tab 0 is selected even if this group belongs to another tab; the call below then hides
        // it.
        if (first) selected = 0;
        set_selected_tab(selected);
        return;
    }
}

void FlxUITabMenu::set_selected_tab(int index) {
    // With no tabs the clamp's upper bound would be -1, below its lower one, which std::clamp does
    // not allow. With three tabs, 7 selects 2 and -5 selects 0.
    if (tabs.empty()) return;
    selected = std::clamp(index, 0, static_cast<int>(tabs.size()) - 1);
    for (size_t i = 0; i < tabs.size(); ++i) {
        const bool on = static_cast<int>(i) == selected;
        buttons[i]->selected = on;
        if (!groups[i]) continue;
        // Tests visible before it is overwritten below, so the group that is just being hidden
        // gives up its focus.
        if (!on && groups[i]->visible) groups[i]->releaseFocus();
        groups[i]->visible = groups[i]->active = on;
    }
}

const std::string& FlxUITabMenu::selected_tab_id() const {
    // Static, because a reference to it is returned while selected is still -1.
    static const std::string none;
    return selected >= 0 ? tabs[static_cast<size_t>(selected)].name : none;
}

std::shared_ptr<FlxUI> FlxUITabMenu::group(const std::string& tabName) const {
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].name == tabName) return groups[i];
    return nullptr;
}

void FlxUITabMenu::releaseFocus() {
    for (const auto& g : groups)
        if (g) g->releaseFocus();
}

} // namespace flixel
