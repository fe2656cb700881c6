// libFuzzer target: sim input (see fuzz/Entries.h).
#include "fuzz/Entries.h"
#include "fuzz/JsonMutator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pimpo::fuzz::simulatorInput(data, size);
    return 0;
}

PIMPO_JSON_MUTATOR
