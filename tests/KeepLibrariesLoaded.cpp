// Linked into every test program. SDL, Mesa and libvlc open some libraries at run time and
// close them when a window, a GL display or a player goes, well before the leak checker runs at
// exit: what those libraries still hold would then show as leaks from an unknown module, and no
// suppression could name them. Under the address sanitizer the test programs therefore keep
// every library they open until exit, as most programs do; the checker still reports what
// nothing points to, naming its library. Other builds close libraries as the game does.
#include <dlfcn.h>

#if defined(__SANITIZE_ADDRESS__)
extern "C" int dlclose(void*) noexcept { return 0; }
#endif
