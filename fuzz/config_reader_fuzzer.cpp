// libFuzzer entry point for the config reader (see FuzzTargets.h).
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pm::fuzz::ConfigReaderAndChecker({reinterpret_cast<const char*>(data), size});
    return 0;
}
