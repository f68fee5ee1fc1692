// libFuzzer harness: Tiled maps as --map reads them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/tiled/TiledMap.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TiledMap map;
    std::string error;
    if (TiledMap::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.tmj", map, error)) {
        for (const TiledObject& o : map.objects) {
            (void)map.WorldCenter(o);
            (void)map.WorldOutline(o);
        }
    }
    return 0;
}
