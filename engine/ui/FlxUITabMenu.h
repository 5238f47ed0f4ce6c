#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/FlxUIWidget.h"

namespace flixel {

class FlxButton;
class FlxUI;

// A panel with a row of tab buttons across its width and one content group per tab. Tabs are
// ordered by name whatever order they were given in, so selected_tab is an index into that
// order. Only the selected tab's group draws and takes input; its content is not clipped to
// the panel. Hiding a group drops the text focus inside it.
class FlxUITabMenu : public FlxUIWidget {
public:
    struct Tab {
        std::string name;
        std::string label;
    };
    static constexpr int TAB_HEIGHT = 20;

    explicit FlxUITabMenu(std::vector<Tab> tabs, double x = 0, double y = 0);

    // The panel's size, tab row included.
    void resize(int width, int height);
    // Adds a tab's content (matched by the group's name); the first one added selects tab 0.
    void addGroup(std::shared_ptr<FlxUI> group);

    int selected_tab() const { return selected; }
    void set_selected_tab(int index);
    const std::string& selected_tab_id() const;
    int tabCount() const { return static_cast<int>(tabs.size()); }
    // The content group of a tab, null when none was added.
    std::shared_ptr<FlxUI> group(const std::string& tabName) const;
    int panelWidth() const { return panelW; }
    int panelHeight() const { return panelH; }

    void releaseFocus() override;

private:
    void layout();

    std::vector<Tab> tabs;
    std::vector<std::shared_ptr<FlxButton>> buttons;
    std::vector<std::shared_ptr<FlxUI>> groups;
    std::shared_ptr<FlxSprite> panelEdge;
    std::shared_ptr<FlxSprite> panel;
    int panelW = 200;
    int panelH = 200;
    int selected = -1;
};

} // namespace flixel
