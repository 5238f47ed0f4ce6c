#pragma once

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace support {

// Mesa unloads its driver when the last GL display closes, before the leak checker runs at
// exit; the 240 bytes the software driver never frees would then come from an unknown module
// that the suppression file (which names swrast_dri.so) cannot match. Marking the loaded
// driver never-unload keeps it mapped until exit. Changes nothing else.
inline void keepGLDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

} // namespace support
