// libFuzzer harness: skeleton rigs (JSON).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/skeleton/SkeletonData.hpp"

// The static's initialiser runs on the first input only, so the log level is raised once per
// process; the comma expression then yields true.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Log::SetMinimumLevel(LogLevel::Error), true);
    (void)quiet;
    std::string error;
    SkeletonData::Parse("fuzz.json", std::string(reinterpret_cast<const char*>(data), size), error);
    return 0;
}
