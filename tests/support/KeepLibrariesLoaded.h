#pragma once

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace support {

// SDL and Mesa load some libraries at run time and unload them when the window or the last GL
// display closes, before the leak checker runs at exit: what those libraries keep for good
// (240 bytes in Mesa's software driver, a kilobyte in libdbus under X11) would then come from
// an unknown module that no suppression can name. Marking them never-unload keeps them mapped,
// and what they hold reachable, until exit; nothing else changes. OffscreenGLWindow calls
// this; a test that opens a window through the platform calls it once the window is up.
inline void keepRuntimeLibrariesLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libdbus-1.so")))
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

} // namespace support
