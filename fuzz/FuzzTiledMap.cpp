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
        // Every cell to its tileset and picture, as the level builder and the drawing do.
        for (const TiledLayer& l : map.layers)
            for (const TiledChunk& c : l.chunks)
                for (uint32_t gid : c.gids) {
                    int local = 0, x = 0, y = 0, w = 0, h = 0;
                    if (const TiledTileset* ts = map.TilesetOf(gid, local)) (void)ts->SourceRect(local, x, y, w, h);
                }
    }
    return 0;
}
