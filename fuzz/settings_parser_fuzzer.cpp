// libFuzzer entry point for the settings parser (see FuzzTargets.h).
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pm::fuzz::SettingsParser({reinterpret_cast<const char*>(data), size});
    return 0;
}
