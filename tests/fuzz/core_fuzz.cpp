// libFuzzer's entry: each input is a script of steps on one tide record.

#include "core_steps.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ebbrane::RunCoreSteps({reinterpret_cast<const char*>(data), size});
    return 0;
}
