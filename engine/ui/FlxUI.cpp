#include "ui/FlxUI.h"

namespace flixel {

FlxUI::FlxUI(const std::string& groupName, double px, double py) : FlxUIWidget(px, py) { name = groupName; }

void FlxUI::releaseFocus() {
    for (const auto& member : members)
        if (auto* widget = dynamic_cast<FlxUIWidget*>(member.get())) widget->releaseFocus();
}

} // namespace flixel
