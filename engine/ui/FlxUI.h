#pragma once

#include <memory>
#include <string>

#include "ui/FlxUIWidget.h"

namespace flixel {

// A named group of widgets (a tab's content). Members are placed relative to the group and
// draw and take input in the order they were added.
class FlxUI : public FlxUIWidget {
public:
    explicit FlxUI(const std::string& name = "", double x = 0, double y = 0);

    // Drops the focus of every field and closes every pop-up inside.
    void releaseFocus() override;
};

} // namespace flixel
