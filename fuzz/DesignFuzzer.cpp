// The design-reader fuzzer (libFuzzer): every input is read, built, laid out, drawn and destroyed.
// A design the reader rejects must say why; anything else that escapes is a fault.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/DesignInput.h"
#include "platform/rtl/Exceptions.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    PrepareDesignInput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        ReadDesignInput(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Exception& e) {
        if (e.Message().empty()) {
            std::fprintf(stderr, "%s raised without a message\n", e.ClassName());
            std::abort();
        }
    }
    return 0;
}
