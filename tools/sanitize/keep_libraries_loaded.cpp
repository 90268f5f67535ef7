// Linked into the sanitized executables only. SDL, Mesa and OpenAL unload the libraries they
// opened (D-Bus, the GL driver, the sound backends) before LeakSanitizer looks, and what those
// libraries still held then shows up as leaks of an "<unknown module>" nobody can trace.
// Keeping every library loaded to the end lets LeakSanitizer scan their data and name their
// frames. The executable's definition comes first in the lookup, before the C library's and
// the sanitizer's own, for every caller.
#include <dlfcn.h>

extern "C" __attribute__((visibility("default"))) int dlclose(void*) noexcept {
    return 0;
}
