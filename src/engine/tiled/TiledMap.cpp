/*
 * Builds a TiledMap from a map file and answers questions about it: which tileset a tile id
 * belongs to, where an object lies in the world, and what its properties hold. Load reads the text
 * and Parse checks the map's own fields, then a Reader fills in tilesets, layers and objects in
 * that order, since templates met in the layers extend the tileset list. Group offsets, parallax,
 * opacity and visibility are worked out on the way down, so layers hold final values. Lookups rely
 * on tilesets sorted by first gid and tiles sorted by id. The map is usable only after a true
 * result.
 */
#include "engine/tiled/TiledMap.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/tiled/TiledJson.hpp"
#include "engine/platform/AssetFile.hpp"
#include "engine/tiled/TiledTileData.hpp"

using namespace TiledJson;

namespace {
constexpr size_t kMaxObjects = 1024;  // packed together they still cost a frame of ~13 ms
constexpr size_t kMaxLayers = 512;
// Tiles per side of one chunk. A full one has 1024 * 1024 = 1048576 cells, so four of them use up
// kMaxCells.
constexpr int kMaxChunkSide = 1024;

// What a layer takes from the groups around it.
struct Inherited {
    // The defaults are neutral, 0 for what is added and 1 for what is multiplied, so the top level
    // can start from a plain Inherited{}.
    float offsetX = 0, offsetY = 0, parallaxX = 1, parallaxY = 1, opacity = 1;
    bool visible = true;
};

// Holds what one Parse call shares between its steps. It writes straight into the caller's map and
// error through references, so it must not outlive that call. The methods stop at the first fault
// and leave the map half filled.
struct Reader {
    TiledMap& map;
    std::string name;    // the map's file name, for messages
    std::string folder;  // of the map; empty: no external files
    std::string& error;
    // Parsed template files by joined path, so that a template used by many objects is read once.
    std::map<std::string, json> templates;
    // Running total over all layers and chunks, held against kMaxCells.
    size_t cells = 0;

    // Reads a file that the map or a template refers to. The path starts at from, which is the
    // template's folder for a template's tileset and the map's folder otherwise; path hands back
    // the joined result.
    bool External(const std::string& what, const std::string& relative, const std::string& from, json& out,
                  std::string& path) {
        if (folder.empty()) {
            error = name + ": refers to the " + what + " '" + relative + "', but the map was not read from a file";
            return false;
        }
        path = Join(from, relative);
        if (!ReadFile(path, out, error)) return false;
        return true;
    }

    // A tileset entry of the map or of a template: embedded, or its external file.
    bool Tileset(const json& t, const std::string& from, TiledTileset& ts) {
        // The entry always supplies firstgid. With a source the other fields come from that file,
        // and image paths then start at the file's folder instead of at from.
        if (!t.is_object() || !t.contains("firstgid")) {
            error = name + ": a tileset has no 'firstgid'";
            return false;
        }
        // Kept below the kRotateHex bit so that a first gid does not run into that flag.
        if (!WholeField(t, "firstgid", 1, int64_t(TiledGid::kRotateHex) - 1, ts.firstGid, name + ": tileset", error))
            return false;
        if (const auto src = t.find("source"); src != t.end()) {
            if (!src->is_string()) {
                error = name + ": tileset, field 'source': expected a text";
                return false;
            }
            json file;
            std::string path;
            if (!External("tileset", src->get<std::string>(), from, file, path)) return false;
            // Set only for external tilesets; TemplateGid compares it to find a file the map
            // already uses.
            ts.source = path;
            // The namespace must be spelled out, because this method's own name hides the free
            // function.
            return TiledJson::Tileset(file, FolderOf(path), BaseName(path) + ": tileset", ts, error);
        }
        return TiledJson::Tileset(t, from, name + ": tileset", ts, error);
    }

    bool Tilesets(const json& j) {
        const auto it = j.find("tilesets");
        if (it == j.end()) return true;
        if (!it->is_array() || it->size() > kMaxTilesets) {
            error = name + ": map, field 'tilesets': expected a list of at most " + std::to_string(kMaxTilesets);
            return false;
        }
        for (const json& t : *it) {
            TiledTileset ts;
            if (!Tileset(t, folder, ts)) return false;
            map.tilesets.push_back(std::move(ts));
        }
        // TilesetOf takes the last tileset whose first gid is not above the id, which is right
        // only in this order.
        std::stable_sort(map.tilesets.begin(), map.tilesets.end(),
                         [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
        return true;
    }

    // The map's first gid for a template's tileset: the same file already in the map, or the
    // tileset added after the others, as Tiled does when a template is placed.
    bool TemplateGid(const json& tileset, const std::string& from, uint32_t& gid) {
        TiledTileset ts;
        if (!Tileset(tileset, from, ts)) return false;
        // The position within the tileset is what both numberings share. With first gid 1 in the
        // template, gid 5 is local tile 4; if the map holds the same file from 65, the result is
        // 69. The flip flags are set aside and put back at the end.
        const uint32_t local = TiledGid::Id(gid) - uint32_t(ts.firstGid);
        const uint32_t flags = gid & TiledGid::kFlags;
        // The test for an empty source keeps two embedded tilesets, neither of which has a file,
        // from being taken for the same one.
        for (const TiledTileset& have : map.tilesets)
            if (!ts.source.empty() && have.source == ts.source) {
                gid = (uint32_t(have.firstGid) + local) | flags;
                return true;
            }
        int next = 1;
        // The first number after all ranges in use. Sets of 64 tiles from 1 and of unknown count
        // from 65 give 65, then 66, as a count of 0 is taken as one tile. Being above each present
        // first gid, the new set can go at the end without a new sort.
        for (const TiledTileset& have : map.tilesets) next = std::max(next, have.firstGid + std::max(have.tileCount, 1));
        if (map.tilesets.size() >= kMaxTilesets) {
            error = name + ": more than " + std::to_string(kMaxTilesets) + " tilesets";
            return false;
        }
        ts.firstGid = next;
        map.tilesets.push_back(std::move(ts));
        gid = (uint32_t(next) + local) | flags;
        return true;
    }

    // An object placed from a template: the template's object with the instance's own values on top.
    bool Instance(const json& o, json& merged, const std::string& layer) {
        // Writes a complete object into merged, ready for Object, which knows nothing of
        // templates. An object without a template is copied as it is.
        const auto tpl = o.find("template");
        if (tpl == o.end()) {
            merged = o;
            return true;
        }
        if (!tpl->is_string()) {
            error = name + ": layer '" + layer + "': an object's 'template' is not a file name";
            return false;
        }
        const std::string path = Join(folder, tpl->get<std::string>());
        auto cached = templates.find(path);
        if (cached == templates.end()) {
            json file;
            std::string unused;
            if (!External("template", tpl->get<std::string>(), folder, file, unused)) return false;
            if (!file.is_object() || !file.contains("object") || !file["object"].is_object()) {
                error = BaseName(path) + ": not a Tiled template (no object)";
                return false;
            }
            cached = templates.emplace(path, file).first;
        }
        // A reference into the cache, which stays valid because a std::map does not move its
        // entries when others are added.
        const json& t = cached->second;
        merged = t["object"];
        // The template's properties are gathered apart, because properties merge by name while
        // other fields are replaced whole.
        json props = merged.value("properties", json::array());
        for (const auto& [key, value] : o.items()) {
            if (key == "template") continue;
            if (key != "properties") {
                merged[key] = value;
                continue;
            }
            // If either side is not a list there is nothing to merge, so the instance's value
            // stands as written and the emptied props keeps it from being overwritten below.
            // Properties reports it later if it is not a list.
            if (!value.is_array() || !props.is_array()) {
                merged[key] = value;
                props = json();
                continue;
            }
            // A template with speed 2 and color red, placed with speed 5, ends with speed 5 and
            // color red. Names the template lacks are appended.
            for (const json& p : value) {
                bool replaced = false;
                for (json& have : props)
                    if (have.is_object() && p.is_object() && have.value("name", "") == p.value("name", "")) {
                        have = p;
                        replaced = true;
                    }
                if (!replaced) props.push_back(p);
            }
        }
        if (props.is_array() && !props.empty()) merged["properties"] = props;
        // The template's tile is numbered in the template's own tileset.
        if (!o.contains("gid") && merged.contains("gid") && merged["gid"].is_number_integer() && t.contains("tileset")) {
            const int64_t g = merged["gid"].get<int64_t>();
            if (g < 0 || g > int64_t(UINT32_MAX)) {
                error = BaseName(path) + ": object, field 'gid': expected a tile id";
                return false;
            }
            uint32_t gid = uint32_t(g);
            if (!TemplateGid(t["tileset"], FolderOf(path), gid)) return false;
            merged["gid"] = gid;
        }
        return true;
    }

    // Decodes one block of cells, a whole layer or a chunk, into exactly count gids for a list.
    // The encoding comes from the layer, as chunks are passed the same one.
    bool Cells(const json& l, const std::string& at, const std::string& encoding, const std::string& compression,
               const json& data, size_t count, std::vector<uint32_t>& gids) {
        // Tested before decoding, so an oversized map is refused before room is made for its
        // tiles. One layer of 2048 by 2048 has 4194304 cells and fills the budget exactly.
        if (cells + count > kMaxCells) {
            error = at + ": more than " + std::to_string(kMaxCells) + " tile cells in the map";
            return false;
        }
        cells += count;
        (void)l;
        if (encoding == "base64") {
            std::string why;
            if (!data.is_string() || !TiledTileData::DecodeBase64(data.get<std::string>(), compression, count, gids, why)) {
                // The reason is empty when the data was not a text at all and the decoder was
                // never called.
                error = at + ", field 'data': " + (why.empty() ? "expected base64 text" : why);
                return false;
            }
            return true;
        }
        // No encoding means the same as csv here: the data is a json list of numbers.
        if (!encoding.empty() && encoding != "csv") {
            error = at + ", field 'encoding': unknown '" + encoding + "' (csv or base64)";
            return false;
        }
        if (!data.is_array() || data.size() != count) {
            error = at + ", field 'data': expected a list of " + std::to_string(count) + " tile ids";
            return false;
        }
        gids.reserve(count);
        for (const json& g : data) {
            if (!g.is_number_integer() || g.get<int64_t>() < 0 || g.get<int64_t>() > int64_t(UINT32_MAX)) {
                error = at + ", field 'data': a tile id is not a whole number from 0 to 4294967295";
                return false;
            }
            gids.push_back(uint32_t(g.get<int64_t>()));
        }
        return true;
    }

    // Stores the tiles as chunks in either case: the listed ones, or a single chunk for a layer of
    // fixed size. Users of the layer thus need to handle only one form.
    bool TileLayer(const json& l, TiledLayer& layer, const std::string& at) {
        std::string encoding, compression;
        if (!TextField(l, "encoding", encoding, at, error) || !TextField(l, "compression", compression, at, error))
            return false;
        if (const auto chunks = l.find("chunks"); chunks != l.end()) {
            if (!chunks->is_array()) {
                error = at + ", field 'chunks': expected a list";
                return false;
            }
            for (const json& c : *chunks) {
                TiledChunk chunk;
                const std::string chunkAt = at + ", chunk";
                if (!c.is_object() || !WholeField(c, "x", -kMaxExtent, kMaxExtent, chunk.x, chunkAt, error) ||
                    !WholeField(c, "y", -kMaxExtent, kMaxExtent, chunk.y, chunkAt, error) ||
                    !WholeField(c, "width", 0, kMaxChunkSide, chunk.width, chunkAt, error) ||
                    !WholeField(c, "height", 0, kMaxChunkSide, chunk.height, chunkAt, error)) {
                    // The readers have already named the bad field, and that message must stay;
                    // only the test for an object fails without writing one.
                    if (error.empty()) error = chunkAt + ": not an object";
                    return false;
                }
                if (!Cells(c, chunkAt, encoding, compression, c.value("data", json()),
                           size_t(chunk.width) * size_t(chunk.height), chunk.gids))
                    return false;
                layer.chunks.push_back(std::move(chunk));
            }
            return true;
        }
        TiledChunk whole;
        // The map's size is the default for a layer that gives none; fields of its own replace it
        // below.
        whole.width = map.width;
        whole.height = map.height;
        if (!WholeField(l, "width", 0, kMaxTilesPerSide, whole.width, at, error) ||
            !WholeField(l, "height", 0, kMaxTilesPerSide, whole.height, at, error) ||
            !WholeField(l, "startx", -kMaxExtent, kMaxExtent, whole.x, at, error) ||
            !WholeField(l, "starty", -kMaxExtent, kMaxExtent, whole.y, at, error))
            return false;
        // No cells at all: an empty layer (nothing to draw, nothing to stand on).
        if (!l.contains("data") || (l["data"].is_array() && l["data"].empty())) return true;
        if (!Cells(l, at, encoding, compression, l["data"], size_t(whole.width) * size_t(whole.height), whole.gids))
            return false;
        layer.chunks.push_back(std::move(whole));
        return true;
    }

    // Walks one list of layers and calls itself for groups, with from holding the sums and
    // products of the groups outside. A group is stored before its children, so map.layers follows
    // the order of the file, and because groups count too, kMaxLayers also limits how deep the
    // calls can go.
    bool Layers(const json& list, const Inherited& from) {
        for (const json& l : list) {
            if (!l.is_object()) {
                error = name + ": a layer is not an object";
                return false;
            }
            if (map.layers.size() >= kMaxLayers) {
                error = name + ": more than " + std::to_string(kMaxLayers) + " layers";
                return false;
            }
            TiledLayer layer;
            const std::string at = name + ": a layer";
            if (!TextField(l, "name", layer.name, at, error)) return false;
            const std::string layerAt = name + ": layer '" + layer.name + "'";
            float ox = 0, oy = 0, px = 1, py = 1, opacity = 1;
            if (!TextField(l, "type", layer.type, layerAt, error) || !TextField(l, "class", layer.klass, layerAt, error) ||
                !FlagField(l, "visible", layer.visible, layerAt, error) ||
                !WholeField(l, "id", 0, INT32_MAX, layer.id, layerAt, error) ||
                !NumberField(l, "offsetx", kMaxCoordinate, ox, layerAt, error) ||
                !NumberField(l, "offsety", kMaxCoordinate, oy, layerAt, error) ||
                !NumberField(l, "parallaxx", 100, px, layerAt, error) ||
                !NumberField(l, "parallaxy", 100, py, layerAt, error) ||
                !NumberField(l, "opacity", 1, opacity, layerAt, error))
                return false;
            if (!Properties(l, layer.properties, layerAt, error)) return false;
            // Offsets add up, factors multiply, and one hidden group hides all within it. A group
            // at offset 10 with opacity 0.5, around a layer at offset 5 with opacity 0.5, gives
            // offset 15 and opacity 0.25.
            Inherited here;
            here.offsetX = from.offsetX + ox;
            here.offsetY = from.offsetY + oy;
            here.parallaxX = from.parallaxX * px;
            here.parallaxY = from.parallaxY * py;
            // NumberField lets values down to -1 through, so negative ones are raised to 0 here.
            here.opacity = from.opacity * std::max(0.f, opacity);
            here.visible = from.visible && layer.visible;
            layer.offsetX = here.offsetX, layer.offsetY = here.offsetY;
            layer.parallaxX = here.parallaxX, layer.parallaxY = here.parallaxY;
            layer.opacity = here.opacity;
            layer.visible = here.visible;
            if (layer.type == "group") {
                map.layers.push_back(layer);
                if (l.contains("layers") && !l["layers"].is_array()) {
                    error = layerAt + ", field 'layers': expected a list";
                    return false;
                }
                // Children receive here, which already includes this group, and not from.
                if (l.contains("layers") && !Layers(l["layers"], here)) return false;
                continue;
            }
            if (layer.type == "tilelayer") {
                if (!TileLayer(l, layer, layerAt)) return false;
                map.layers.push_back(std::move(layer));
                continue;
            }
            if (layer.type == "imagelayer") {
                if (!TextField(l, "image", layer.image, layerAt, error)) return false;
                if (!layer.image.empty()) layer.image = Join(folder, layer.image);
                map.layers.push_back(std::move(layer));
                continue;
            }
            // A layer of an unknown type is kept in the list too, but its content is not read.
            map.layers.push_back(layer);
            if (layer.type != "objectgroup") continue;
            if (!l.contains("objects") || !l["objects"].is_array()) {
                error = name + ": object layer '" + layer.name + "' has no object list";
                return false;
            }
            // Each object is merged with its template, checked, and then moved from layer to map
            // terms.
            for (const json& o : l["objects"]) {
                if (map.objects.size() >= kMaxObjects) {
                    error = name + ": more than " + std::to_string(kMaxObjects) + " objects";
                    return false;
                }
                json merged;
                if (!Instance(o, merged, layer.name)) return false;
                TiledObject obj;
                if (!Object(merged, layer.name, name, obj, error)) return false;
                // The offset goes into the position here, so code that places objects must not add
                // the layer's offset again.
                obj.x += here.offsetX;
                obj.y += here.offsetY;
                obj.visible = obj.visible && here.visible;
                // FindObject returns the first object with an id, so a second one would be out of
                // reach of references. The set spans all layers, not just this one.
                if (!map.objectIds_.insert(obj.id).second) {
                    error = name + ": object " + std::to_string(obj.id) + ": the id is used twice";
                    return false;
                }
                map.objects.push_back(std::move(obj));
            }
        }
        return true;
    }

    // Wang sets only help painting in Tiled; a map leaning on them is refused by the layer that uses one.
    bool NoWangSets() {
        // Any tileset with Wang sets fails the map, used or not; the search below only decides
        // whom the message names. It looks at tile layers alone, so a set used just by tile
        // objects is reported by its own name.
        for (const TiledTileset& ts : map.tilesets) {
            if (!ts.hasWangSets) continue;
            std::string user;
            for (const TiledLayer& l : map.layers) {
                for (const TiledChunk& c : l.chunks)
                    for (uint32_t g : c.gids) {
                        int local = 0;
                        // Comparing addresses works because TilesetOf returns a pointer into this
                        // same list. The first layer found is kept.
                        if (user.empty() && map.TilesetOf(g, local) == &ts) user = l.name;
                    }
            }
            error = name + ": " + (user.empty() ? "tileset '" + ts.name + "'" : "layer '" + user + "'") +
                    ": Wang sets (of tileset '" + ts.name + "') are not supported; remove them in Tiled's tileset editor";
            return false;
        }
        return true;
    }
};
}  // namespace

// The first property of that name wins, and null means there is none. The pointer is good only as
// long as the object's property list is unchanged.
const TiledProperty* TiledObject::Find(const std::string& property) const {
    for (const TiledProperty& p : properties)
        if (p.name == property) return &p;
    return nullptr;
}

bool TiledMap::Load(const std::string& path, TiledMap& out, std::string& error) {
    std::string text, why;
    if (!ReadAssetFile(path, text, why, kMaxFileBytes)) {
        error = path + ": cannot open the map: " + why;
        return false;
    }
    if (!Parse(text, BaseName(path), out, error, FolderOf(path))) return false;
    // Replaces the base name that Parse stored. It comes last because Parse resets the whole map.
    out.path = path;
    return true;
}

// An empty folder means the text stands alone, and a reference to a tileset or template file is
// then an error. Out is cleared first, so nothing of an earlier map remains, even after a failure.
bool TiledMap::Parse(const std::string& text, const std::string& name, TiledMap& out, std::string& error,
                     const std::string& folder) {
    out = TiledMap{};
    out.path = name;
    json j;
    if (!ParseText(text, name, j, error)) return false;
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array()) {
        error = name + ": not a Tiled map (no layer list)";
        return false;
    }
    std::string orientation = "orthogonal";
    const std::string where = name + ": map";
    if (!TextField(j, "orientation", orientation, where, error)) return false;
    if (orientation != "orthogonal") {
        error = name + ": only orthogonal maps are supported, not '" + orientation + "'";
        return false;
    }
    if (!WholeField(j, "width", 0, kMaxTilesPerSide, out.width, where, error) ||
        !WholeField(j, "height", 0, kMaxTilesPerSide, out.height, where, error) ||
        !WholeField(j, "tilewidth", 0, kMaxTileSize, out.tileWidth, where, error) ||
        !WholeField(j, "tileheight", 0, kMaxTileSize, out.tileHeight, where, error) ||
        !FlagField(j, "infinite", out.infinite, where, error))
        return false;
    // The side limits alone would let 10000 tiles of 1024 pixels through. With this one 10000
    // tiles of 100 pixels just pass and 101 pixels are refused.
    if (int64_t(out.width) * out.tileWidth > kMaxExtent || int64_t(out.height) * out.tileHeight > kMaxExtent) {
        error = where + ": larger than " + std::to_string(kMaxExtent) + " pixels across";
        return false;
    }
    if (!Properties(j, out.properties, name + ": map", error)) return false;
    // One tile is one world unit unless the map says otherwise; 32 stands in for a map without a
    // tile width. The map's properties must be read before this point.
    out.pixelsPerUnit = out.tileWidth > 0 ? float(out.tileWidth) : 32.f;
    if (const TiledProperty* p = out.FindProperty("pixelsPerUnit")) {
        // Written as a negated comparison so that a value that is not a number fails too.
        if ((p->type != "float" && p->type != "int") || !(p->number >= 1) || p->number > kMaxTileSize) {
            error = name + ": map property 'pixelsPerUnit' must be a number from 1 to 1024";
            return false;
        }
        out.pixelsPerUnit = float(p->number);
    }
    Reader reader{out, name, folder, error, {}, 0};
    // The order matters: layers look up and extend the tilesets, and the Wang check needs both
    // finished. Each step runs only if the one before succeeded.
    return reader.Tilesets(j) && reader.Layers(j["layers"], Inherited{}) && reader.NoWangSets();
}

// Gives the tileset and the tile's number within it. With first gids 1 and 65, id 70 is local tile
// 5 of the second set. Id 0 is an empty cell and gives null, as does an id before the first set.
// Rely on localId only when the result is not null.
const TiledTileset* TiledMap::TilesetOf(uint32_t gid, int& localId) const {
    const uint32_t id = TiledGid::Id(gid);
    if (id == 0) return nullptr;
    const TiledTileset* found = nullptr;
    for (const TiledTileset& ts : tilesets)
        if (uint32_t(ts.firstGid) <= id) found = &ts;
    if (!found) return nullptr;
    localId = int(id - uint32_t(found->firstGid));
    // Sets of single images can have gaps: a count of 3 with ids 0, 4 and 9 makes local id 9
    // valid, so an id past the count is still accepted if the tile is listed. A count of 0 is
    // taken as unknown and skips the test.
    if (found->tileCount > 0 && localId >= found->tileCount && !found->Find(localId)) return nullptr;
    return found;
}

// A binary search over tiles, which TiledJson::Tileset sorted by id. Tiles without an entry are
// common, since the list holds only those with extra data, so callers must expect null.
const TiledTile* TiledTileset::Find(int localId) const {
    auto it = std::lower_bound(tiles.begin(), tiles.end(), localId, [](const TiledTile& t, int v) { return t.id < v; });
    return it != tiles.end() && it->id == localId ? &*it : nullptr;
}

// Gives the pixels of one tile within its picture: the whole picture for a set of single images,
// or a cell of the shared sheet. False means no picture or no usable size.
bool TiledTileset::SourceRect(int localId, int& x, int& y, int& w, int& h) const {
    if (image.empty()) {
        const TiledTile* t = Find(localId);
        if (!t || t->image.empty()) return false;
        x = y = 0;
        w = t->imageWidth > 0 ? t->imageWidth : tileWidth;
        h = t->imageHeight > 0 ? t->imageHeight : tileHeight;
        return w > 0 && h > 0;
    }
    int cols = columns;
    // The last column has no spacing after it, so one is added before dividing. A sheet 69 wide
    // with margin 1, spacing 1 and 16 pixel tiles gives (69 - 2 + 1) / 17 = 4 columns; local id 6
    // is then column 2, row 1, at x 35 and y 18.
    if (cols <= 0 && tileWidth + spacing > 0) cols = (imageWidth - 2 * margin + spacing) / (tileWidth + spacing);
    if (cols <= 0 || localId < 0) return false;
    x = margin + (localId % cols) * (tileWidth + spacing);
    y = margin + (localId / cols) * (tileHeight + spacing);
    w = tileWidth;
    h = tileHeight;
    return true;
}

const TiledObject* TiledMap::FindObject(int id) const {
    for (const TiledObject& o : objects)
        if (o.id == id) return &o;
    return nullptr;
}

const TiledProperty* TiledMap::FindProperty(const std::string& n) const {
    for (const TiledProperty& p : properties)
        if (p.name == n) return &p;
    return nullptr;
}

// A polygon comes first, then a tile object, then the plain box, which also stands for an ellipse.
// The last two always yield four points, even at size 0.
std::vector<Vec2> TiledMap::WorldOutline(const TiledObject& o) const {
    std::vector<Vec2> local;
    if (!o.polygon.empty()) {
        local = o.polygon;
    } else if (o.gid) {
        // The origin of a tile object is its bottom left corner and y runs down, so a height of 32
        // puts the top edge at -32.
        local = {{0, -o.height}, {o.width, -o.height}, {o.width, 0}, {0, 0}};  // up from its foot
    } else {
        local = {{0, 0}, {o.width, 0}, {o.width, o.height}, {0, o.height}};
    }
    // Tiled rotates clockwise (y down) about the object's origin.
    const float r = o.rotation * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
    std::vector<Vec2> out;
    out.reserve(local.size());
    for (Vec2 p : local) {
        // At 90 degrees the cosine is 0 and the sine 1, so (1, 0) becomes (0, 1), which is
        // clockwise with y down. The turn is done in pixels, before ToWorld, and about the
        // object's own origin.
        const Vec2 rotated{cs * p.x - sn * p.y, sn * p.x + cs * p.y};
        out.push_back(ToWorld(Vec2{o.x, o.y} + rotated));
    }
    return out;
}

// The middle of the bounding box after rotation, not the mean of the corners: (0, 0), (6, 0) and
// (0, 6) give (3, 3), not (2, 2). Points and objects without any extent give their position.
Vec2 TiledMap::WorldCenter(const TiledObject& o) const {
    if (o.point || (o.polygon.empty() && o.polyline.empty() && o.width == 0 && o.height == 0)) return ToWorld({o.x, o.y});
    const std::vector<Vec2> pts = o.polyline.empty() ? WorldOutline(o) : WorldPoints(o);
    // The list is never empty here: WorldOutline falls back to four corners, and WorldPoints is
    // called only when there is a polyline.
    Vec2 lo = pts[0], hi = pts[0];
    for (Vec2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return (lo + hi) * 0.5f;
}

// The drawn points in their order, turned like those of WorldOutline. The polyline is preferred
// over the polygon, and an object with neither gives an empty list, not its box.
std::vector<Vec2> TiledMap::WorldPoints(const TiledObject& o) const {
    const std::vector<Vec2>& src = o.polyline.empty() ? o.polygon : o.polyline;
    const float r = o.rotation * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
    std::vector<Vec2> out;
    for (Vec2 p : src) out.push_back(ToWorld(Vec2{o.x, o.y} + Vec2{cs * p.x - sn * p.y, sn * p.x + cs * p.y}));
    return out;
}

// Builds texts such as level.tmj: object 7 (door 'Exit'), property 'target': is required but
// missing. The brackets are left out when the object has neither type nor name, and an empty
// property drops that part.
std::string TiledMap::ObjectError(const TiledObject& o, const std::string& property, const std::string& what) const {
    std::string s = TiledJson::BaseName(path) + ": object " + std::to_string(o.id);
    if (!o.type.empty() || !o.name.empty()) {
        s += " (";
        s += o.type.empty() ? "untyped" : o.type;
        if (!o.name.empty()) s += " '" + o.name + "'";
        s += ")";
    }
    if (!property.empty()) s += ", property '" + property + "'";
    return s + ": " + what;
}

namespace {
// The common answer of the Get methods to an absent property: an error if it is required,
// otherwise success with the caller's value left as its default.
bool Missing(const TiledMap& m, const TiledObject& o, const std::string& p, std::string& error, bool required) {
    if (required) error = m.ObjectError(o, p, "is required but missing");
    return !required;
}
}  // namespace

// A whole number serves as a float, but an object reference does not, though it is stored as a
// number too. Float holds whole numbers exactly only up to 16777216, so larger ones may be
// rounded.
bool TiledMap::GetFloat(const TiledObject& o, const std::string& p, float& v, std::string& error, bool required) const {
    const TiledProperty* prop = o.Find(p);
    if (!prop) return Missing(*this, o, p, error, required);
    if (prop->type != "float" && prop->type != "int") {
        error = ObjectError(o, p, "expected a number, found a " + prop->type);
        return false;
    }
    v = float(prop->number);
    return true;
}

bool TiledMap::GetInt(const TiledObject& o, const std::string& p, int& v, std::string& error, bool required) const {
    const TiledProperty* prop = o.Find(p);
    if (!prop) return Missing(*this, o, p, error, required);
    // A float property with a whole value is accepted, so 3.0 gives 3 while 3.5 is refused.
    if (prop->type != "int" && !(prop->type == "float" && prop->number == std::floor(prop->number))) {
        error = ObjectError(o, p, "expected a whole number, found a " + prop->type);
        return false;
    }
    v = int(prop->number);
    return true;
}

// Only a real bool counts; the number 1 or the text "true" is an error, not a yes.
bool TiledMap::GetBool(const TiledObject& o, const std::string& p, bool& v, std::string& error, bool required) const {
    const TiledProperty* prop = o.Find(p);
    if (!prop) return Missing(*this, o, p, error, required);
    if (prop->type != "bool") {
        error = ObjectError(o, p, "expected true or false, found a " + prop->type);
        return false;
    }
    v = prop->boolean;
    return true;
}

bool TiledMap::GetString(const TiledObject& o, const std::string& p, std::string& v, std::string& error,
                         bool required) const {
    const TiledProperty* prop = o.Find(p);
    if (!prop) return Missing(*this, o, p, error, required);
    // File and color properties are kept as texts as well and come back as written; a file path is
    // not joined to the map's folder here.
    if (prop->type != "string" && prop->type != "file" && prop->type != "color") {
        error = ObjectError(o, p, "expected a text, found a " + prop->type);
        return false;
    }
    v = prop->text;
    return true;
}

// Looks the id up among the map's objects, so it can be used only once all layers are read. The
// result points into the objects list and is lost when that list changes or the map is destroyed;
// v is set only when the target exists.
bool TiledMap::GetObjectRef(const TiledObject& o, const std::string& p, const TiledObject*& v, std::string& error,
                            bool required) const {
    const TiledProperty* prop = o.Find(p);
    if (!prop) return Missing(*this, o, p, error, required);
    if (prop->type != "object") {
        error = ObjectError(o, p, "expected an object reference, found a " + prop->type);
        return false;
    }
    const int id = int(prop->number);
    const TiledObject* target = FindObject(id);
    if (!target) {
        error = ObjectError(o, p, "refers to object " + std::to_string(id) + ", which is not in the map");
        return false;
    }
    v = target;
    return true;
}
