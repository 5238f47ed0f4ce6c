#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "app/SaveDialog.h"

namespace flixel {

// GTK's save dialog through the zenity tool, when it is on PATH and a display is set. Started
// with an argument vector (no shell) and watched without waiting: exit 0 gives the path it
// prints, 1 a cancel; anything else (or a failed start) makes it Unavailable.
class ZenitySaveDialog : public SaveDialog {
public:
    ZenitySaveDialog() = default;
    ~ZenitySaveDialog() override;

    std::string name() const override { return "zenity"; }
    void start(const Request& request) override;
    Outcome poll(double elapsed, bool hasInput) override;

    // The arguments zenity gets, after the program name.
    static std::vector<std::string> arguments(const Request& request);
    // The first executable "zenity" on PATH; empty when there is none.
    static std::string find();

private:
    void readOutput();

    pid_t child = -1;
    int output = -1;
    std::string printed;
    Outcome failure;
};

} // namespace flixel
