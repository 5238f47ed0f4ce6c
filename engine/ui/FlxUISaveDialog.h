#pragma once

#include <memory>
#include <string>

#include "app/SaveDialog.h"

namespace flixel {

class FlxButton;
class FlxCamera;
class FlxUI;
class FlxUIInputText;
class FlxUIText;

// The engine's own save dialog, drawn with the widget kit over the game: a file name, a
// folder, "Save" and "Cancel" (ESC), and a question before replacing a file that exists. The
// name must be one file name (no "/", no control characters). While open it takes every
// key, text and click, as a system dialog would.
class FlxUISaveDialog : public SaveDialog {
public:
    static constexpr int WIDTH = 440;
    static constexpr int HEIGHT = 150;

    FlxUISaveDialog();
    ~FlxUISaveDialog() override;

    std::string name() const override { return "ingame"; }
    void start(const Request& request) override;
    Outcome poll(double elapsed, bool hasInput) override;
    bool modal() const override { return true; }
    void draw(Renderer& renderer) override;

    // Why a file name cannot be used ("" when it can).
    static std::string whyBadName(const std::string& name);

    // The widgets, for tests that drive the dialog by hand.
    FlxUIInputText& nameField() const { return *fileName; }
    FlxUIInputText& folderField() const { return *folder; }
    const std::string& message() const;
    bool asking() const { return askingReplace; }
    // The panel's top-left corner in game pixels.
    double panelX() const;
    double panelY() const;

private:
    void confirm();
    void setMessage(const std::string& text, bool warning);
    std::string chosenPath() const;

    std::shared_ptr<FlxCamera> view;
    std::shared_ptr<FlxUI> panel;
    std::shared_ptr<FlxUIText> title;
    std::shared_ptr<FlxUIText> note;
    std::shared_ptr<FlxUIInputText> fileName;
    std::shared_ptr<FlxUIInputText> folder;
    std::shared_ptr<FlxButton> saveButton;
    std::shared_ptr<FlxButton> cancelButton;
    Outcome result;
    bool askingReplace = false;
};

} // namespace flixel
