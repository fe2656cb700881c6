// libFuzzer target: wav header (see fuzz/Entries.h).
#include "fuzz/Entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pimpo::fuzz::wavHeader(data, size);
    return 0;
}
