// libFuzzer harness: the save file, read back as the game opens it.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "engine/prefs/Prefs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A folder of its own: opening a store scans its folder for unfinished saves.
    static const std::string path = [] {
        char tmpl[] = "/tmp/zorvan-fuzz-prefs-XXXXXX";
        return std::string(::mkdtemp(tmpl)) + "/prefs.dat";
    }();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    std::map<std::string, int32_t> values;
    std::string why;
    if (Prefs::ReadBack(path, values, why) == Prefs::ReadBackResult::Ok) {
        // A store that reads must save and read back to the same values.
        Prefs prefs(path);
        for (const auto& [key, value] : values)
            if (prefs.GetInt(key, value ^ 1) != value) __builtin_trap();
    }
    return 0;
}
