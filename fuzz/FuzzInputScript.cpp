// libFuzzer harness: input scripts (--input), read and written back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/input/InputScript.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputScript script;
    std::string error;
    if (InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", script, error)) {
        // What was read must read back the same.
        InputScript again;
        if (!InputScript::Parse(script.Serialize(), "again.txt", again, error)) __builtin_trap();
        if (again.events.size() != script.events.size()) __builtin_trap();
    }
    return 0;
}
