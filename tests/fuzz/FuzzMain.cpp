// One libFuzzer program: BULWARK_FUZZ_TARGET names the entry point of FuzzTargets.h it drives.
#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return BULWARK_FUZZ_TARGET(data, size); }
