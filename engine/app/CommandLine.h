#pragma once

#include <string>
#include <vector>

#include "app/WindowAttributes.h"

namespace flixel {

// Applies "<key>=<value>" arguments to the window attributes. Keys "--window-<name>" set
// an attribute: flags are true only for the value "true"; numbers that do not parse are
// ignored (logged). Every other key, unknown "--window-" names included, goes into the
// window's parameters unless the key is already there. Surrounding quotes are stripped from
// the value; arguments without "=" are ignored.
class CommandLine {
public:
    static void apply(const std::vector<std::string>& arguments, WindowAttributes& attributes);
    // The program's own arguments (argv[0] is skipped).
    static void apply(int argc, const char* const* argv, WindowAttributes& attributes);
};

} // namespace flixel
