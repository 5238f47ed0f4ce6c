#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/FlxUIWidget.h"

namespace flixel {

class FlxUIText;

// A header showing the selected label, and below it, while open, the list of entries. A
// click on the header opens the list; a click on an entry shows its label and calls back
// with its id; a click anywhere else closes the list. The open list draws over the widgets
// added before it and takes the clicks that fall on it.
class FlxUIDropDownMenu : public FlxUIWidget {
public:
    struct StrNameLabel {
        std::string name;
        std::string label;
    };
    static constexpr int WIDTH = 120;
    static constexpr int ROW = 15;

    // Ids are the indexes as text ("0", "1", ...) with useIndexId, else the labels.
    static std::vector<StrNameLabel> makeStrIdLabelArray(const std::vector<std::string>& list,
                                                         bool useIndexId = false);

    FlxUIDropDownMenu(double x = 0, double y = 0, std::vector<StrNameLabel> entries = {},
                      std::function<void(const std::string& id)> callback = nullptr);

    std::function<void(const std::string& id)> callback;

    const std::string& selectedLabel() const { return headerLabel; }
    // Shows any text in the header; the selected id follows when an entry has that label.
    void setSelectedLabel(const std::string& label);
    const std::string& selectedId() const { return headerId; }
    const std::vector<StrNameLabel>& entries() const { return list; }

    bool isOpen() const { return open; }
    void setOpen(bool on);

    void update(double elapsed) override;
    void releaseFocus() override { setOpen(false); }

protected:
    bool popupCovers() const override;
    void closeOwnPopup() override;

private:
    int hoveredRow() const;

    std::vector<StrNameLabel> list;
    std::string headerLabel;
    std::string headerId;
    std::shared_ptr<FlxSprite> headerEdge;
    std::shared_ptr<FlxUIText> headerText;
    std::shared_ptr<FlxUIText> arrow;
    std::shared_ptr<FlxSprite> listEdge;
    std::vector<std::shared_ptr<FlxSprite>> rowFaces;
    std::vector<std::shared_ptr<FlxUIText>> rowTexts;
    bool open = false;
    int pressedRow = -2;
};

} // namespace flixel
