/*
 * Rewrites Tiled's XML as the JSON that Tiled would write for the same map, tileset or template,
 * so that one JSON reader can serve both formats. ToJson parses the text and picks a converter by
 * the root element; Layers, Tileset and Object then walk the tree, each copying the attributes
 * first and adding child elements and properties after. Text that does not convert is passed on as
 * a string instead of failing here, which leaves the detailed error to the JSON reader.
 */
#include "engine/tiled/TiledXml.hpp"

#include <tinyxml2.h>

#include <cstdlib>
#include <cctype>
#include <cmath>
#include <cstring>
#include <sstream>

using nlohmann::json;
using tinyxml2::XMLElement;

namespace {
// Attributes that are numbers in Tiled's JSON; everything else stays text.
bool IsNumberAttribute(const char* n) {
    // Names missing here stay text on purpose where digits are not a quantity: a version "1.10"
    // read as a number would turn into 1.1.
    static const char* const kNumbers[] = {
        "width", "height", "tilewidth", "tileheight", "x", "y", "rotation", "id", "gid", "firstgid",
        "tilecount", "columns", "margin", "spacing", "offsetx", "offsety", "parallaxx", "parallaxy",
        "opacity", "imagewidth", "imageheight", "nextlayerid", "nextobjectid", "hexsidelength",
        "compressionlevel", "tileid", "duration"};
    for (const char* k : kNumbers)
        if (std::strcmp(n, k) == 0) return true;
    return false;
}

// Gives an integer, a float or, when the text is no finite number, the text itself: "32" becomes
// 32, "32.0" the float 32.0, and "12px" or "" stay strings. The result holds its own copy of the
// text, so callers may pass a temporary's c_str().
json Number(const char* text) {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || *end != '\0') return text;  // the JSON reader names the field
    // Whole numbers stay whole (ids, sizes); anything past 2^53 is no id of ours and stays a float.
    constexpr double kWholeLimit = 9007199254740992.0;
    // The magnitude is tested before the cast, because converting a double outside the range of
    // int64_t is undefined. Ids with flip bits, such as 2147483649, fit easily.
    if (std::isfinite(v) && std::fabs(v) < kWholeLimit && v == std::floor(v) && std::strchr(text, '.') == nullptr &&
        std::strchr(text, 'e') == nullptr && std::strchr(text, 'E') == nullptr)
        return int64_t(v);
    if (!std::isfinite(v)) return text;  // the JSON reader names the field
    return v;
}

// Existing keys are overwritten, so callers that set a fixed "type" do it after this call;
// otherwise an attribute of that name would win.
void Attributes(const XMLElement* e, json& out) {
    for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
        const char* n = a->Name();
        if (std::strcmp(n, "visible") == 0 || std::strcmp(n, "infinite") == 0) out[n] = std::strcmp(a->Value(), "0") != 0;
        else if (IsNumberAttribute(n)) out[n] = Number(a->Value());
        else out[n] = a->Value();
    }
}

// Adds "properties" only if the element has a <properties> child. Class values nest, so this calls
// itself for them.
void Properties(const XMLElement* owner, json& out) {
    const XMLElement* props = owner->FirstChildElement("properties");
    if (!props) return;
    json list = json::array();
    for (const XMLElement* p = props->FirstChildElement("property"); p; p = p->NextSiblingElement("property")) {
        json prop;
        const char* name = p->Attribute("name");
        const char* type = p->Attribute("type");
        const char* value = p->Attribute("value");
        if (name) prop["name"] = name;
        const std::string t = type ? type : "string";
        prop["type"] = t;
        // The value can also stand as the element's text instead of in the attribute; the
        // attribute wins if both are there.
        std::string text = value ? value : (p->GetText() ? p->GetText() : "");
        if (t == "int" || t == "float" || t == "object") prop["value"] = Number(text.c_str());
        else if (t == "bool") prop["value"] = text == "true";
        else if (t == "class") {
            json nested;
            Properties(p, nested);
            json members = json::object();
            // A class value is a plain object of name to value, unlike the outer list of records:
            // an int member "hp" of 5 becomes {"hp": 5}, its type shown only by the JSON value. A
            // repeated name keeps the last value.
            for (const json& m : nested.value("properties", json::array())) members[m.value("name", "")] = m["value"];
            prop["value"] = members;
        } else prop["value"] = text;
        if (const char* pt = p->Attribute("propertytype")) prop["propertytype"] = pt;
        list.push_back(prop);
    }
    out["properties"] = list;
}

// "0,0 32,16" becomes [{x:0,y:0},{x:32,y:16}]: blanks separate the points, a comma the
// coordinates. A missing attribute gives an empty list.
json Points(const char* text) {
    json list = json::array();
    std::istringstream in(text ? text : "");
    std::string pair;
    while (in >> pair) {
        const size_t comma = pair.find(',');
        if (comma == std::string::npos) return "broken";  // not a list: the reader names it
        list.push_back({{"x", Number(pair.substr(0, comma).c_str())}, {"y", Number(pair.substr(comma + 1).c_str())}});
    }
    return list;
}

// XML marks the shape with a child element, JSON with a key. An object with none of these children
// gets no shape key. Of a <text> child only the words are kept, not its attributes.
json Object(const XMLElement* e) {
    json o;
    Attributes(e, o);
    if (e->FirstChildElement("point")) o["point"] = true;
    if (e->FirstChildElement("ellipse")) o["ellipse"] = true;
    if (const XMLElement* p = e->FirstChildElement("polygon")) o["polygon"] = Points(p->Attribute("points"));
    if (const XMLElement* p = e->FirstChildElement("polyline")) o["polyline"] = Points(p->Attribute("points"));
    if (const XMLElement* t = e->FirstChildElement("text")) o["text"] = {{"text", t->GetText() ? t->GetText() : ""}};
    Properties(e, o);
    return o;
}

// Serves both the map's object layers and the collision shapes inside a tileset's tile.
json ObjectGroup(const XMLElement* e) {
    json l;
    Attributes(e, l);
    l["type"] = "objectgroup";
    json objects = json::array();
    for (const XMLElement* o = e->FirstChildElement("object"); o; o = o->NextSiblingElement("object"))
        objects.push_back(Object(o));
    l["objects"] = objects;
    Properties(e, l);
    return l;
}

// <data>: CSV text becomes a list of ids; base64 stays text with its encoding and compression.
void Data(const XMLElement* data, json& owner) {
    const char* encoding = data->Attribute("encoding");
    const char* text = data->GetText() ? data->GetText() : "";
    if (encoding && std::strcmp(encoding, "base64") == 0) {
        owner["encoding"] = "base64";
        if (const char* c = data->Attribute("compression")) owner["compression"] = c;
        std::string packed;
        for (const char* c = text; *c; ++c)
            if (!std::isspace(static_cast<unsigned char>(*c))) packed.push_back(*c);
        owner["data"] = packed;
        return;
    }
    json ids = json::array();
    if (encoding && std::strcmp(encoding, "csv") == 0) {
        std::string item;
        std::istringstream in(text);
        // Line breaks stay attached to the items, so "1,2,\n3" yields "\n3" and each item is
        // trimmed. Blank items are dropped, which lets a row or the whole list end in a comma.
        while (std::getline(in, item, ',')) {
            const size_t a = item.find_first_not_of(" \t\r\n"), b = item.find_last_not_of(" \t\r\n");
            if (a == std::string::npos) continue;
            ids.push_back(Number(item.substr(a, b - a + 1).c_str()));
        }
    } else {
        // Without CSV or base64 each id is a <tile> element, and one without a gid counts as 0, an
        // empty cell. The 64-bit read keeps ids whose top flip bit is set positive.
        for (const XMLElement* t = data->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile"))
            ids.push_back(int64_t(t->Unsigned64Attribute("gid", 0)));
    }
    owner["data"] = ids;
}

// The size is stored under "imagewidth" and "imageheight", so it cannot overwrite a "width" or
// "height" that the owner has itself.
json Image(const XMLElement* img, json& owner) {
    if (const char* s = img->Attribute("source")) owner["image"] = s;
    if (img->Attribute("width")) owner["imagewidth"] = Number(img->Attribute("width"));
    if (img->Attribute("height")) owner["imageheight"] = Number(img->Attribute("height"));
    return owner;
}

// Used for tilesets inside a map or template and for the root of a tileset file. A mere reference
// to an external file comes out as its attributes, `source` among them, since nothing is opened
// here.
json Tileset(const XMLElement* e) {
    json ts;
    Attributes(e, ts);
    if (const XMLElement* img = e->FirstChildElement("image")) Image(img, ts);
    if (const XMLElement* off = e->FirstChildElement("tileoffset")) {
        ts["tileoffset"] = {{"x", Number(off->Attribute("x") ? off->Attribute("x") : "0")},
                            {"y", Number(off->Attribute("y") ? off->Attribute("y") : "0")}};
    }
    json tiles = json::array();
    for (const XMLElement* t = e->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
        json tile;
        Attributes(t, tile);
        if (const XMLElement* img = t->FirstChildElement("image")) Image(img, tile);
        if (const XMLElement* og = t->FirstChildElement("objectgroup")) tile["objectgroup"] = ObjectGroup(og);
        Properties(t, tile);
        tiles.push_back(tile);
    }
    if (!tiles.empty()) ts["tiles"] = tiles;
    // Only the presence of Wang sets is carried over, as a list with one empty object; their
    // contents are dropped.
    if (const XMLElement* w = e->FirstChildElement("wangsets"); w && w->FirstChildElement())
        ts["wangsets"] = json::array({json::object()});
    Properties(e, ts);
    return ts;
}

// Walks all children in one pass rather than kind by kind, because layers of different kinds are
// mixed and their order must survive. Elements that are no layer, such as <tileset> or
// <properties>, are passed over.
void Layers(const XMLElement* parent, json& list) {
    for (const XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string kind = e->Name();
        if (kind == "layer") {
            json l;
            Attributes(e, l);
            l["type"] = "tilelayer";
            if (const XMLElement* data = e->FirstChildElement("data")) {
                if (data->FirstChildElement("chunk")) {
                    json chunks = json::array();
                    for (const XMLElement* c = data->FirstChildElement("chunk"); c; c = c->NextSiblingElement("chunk")) {
                        json chunk;
                        Attributes(c, chunk);
                        json enc;
                        if (const char* en = data->Attribute("encoding")) {
                            // Chunks share their parent's encoding.
                            tinyxml2::XMLDocument scratch;
                            // Data reads the encoding from the element it is given, and a chunk
                            // has none, so the chunk's text is put into a temporary <data>
                            // carrying the parent's attributes. `scratch` owns that element; Data
                            // copies what it needs into `enc` before both go away.
                            XMLElement* d = scratch.NewElement("data");
                            d->SetAttribute("encoding", en);
                            if (const char* co = data->Attribute("compression")) d->SetAttribute("compression", co);
                            d->SetText(c->GetText() ? c->GetText() : "");
                            Data(d, enc);
                        } else {
                            Data(c, enc);
                        }
                        chunk["data"] = enc["data"];
                        // In the JSON form the encoding belongs to the layer, not to the chunk.
                        // Each chunk writes the same value, as it comes from the shared parent.
                        if (enc.contains("encoding")) l["encoding"] = enc["encoding"];
                        if (enc.contains("compression")) l["compression"] = enc["compression"];
                        chunks.push_back(chunk);
                    }
                    l["chunks"] = chunks;
                } else {
                    Data(data, l);
                }
            }
            Properties(e, l);
            list.push_back(l);
        } else if (kind == "objectgroup") {
            list.push_back(ObjectGroup(e));
        } else if (kind == "imagelayer") {
            json l;
            Attributes(e, l);
            l["type"] = "imagelayer";
            if (const XMLElement* img = e->FirstChildElement("image")) Image(img, l);
            Properties(e, l);
            list.push_back(l);
        } else if (kind == "group") {
            json l;
            Attributes(e, l);
            l["type"] = "group";
            json inner = json::array();
            // Groups stay nested here, with their own offsets and opacity untouched; nothing is
            // combined with the layers inside. `inner` starts as an array, so an empty group still
            // gets a list.
            Layers(e, inner);
            l["layers"] = inner;
            Properties(e, l);
            list.push_back(l);
        }
    }
}
}  // namespace

bool TiledXml::LooksLikeXml(const std::string& text) {
    // The three bytes of a UTF-8 byte order mark are skipped along with blanks. Empty or blank
    // text is not XML.
    const size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    return first != std::string::npos && text[first] == '<';
}

// On malformed XML `out` keeps its old value; an unexpected root element leaves it an empty
// object.
bool TiledXml::ToJson(const std::string& text, json& out, std::string& error) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        error = "not well-formed XML at line " + std::to_string(doc.ErrorLineNum());
        return false;
    }
    const XMLElement* root = doc.RootElement();
    const std::string kind = root ? root->Name() : "";
    out = json::object();
    if (kind == "map") {
        Attributes(root, out);
        out["type"] = "map";
        json tilesets = json::array();
        for (const XMLElement* t = root->FirstChildElement("tileset"); t; t = t->NextSiblingElement("tileset"))
            tilesets.push_back(Tileset(t));
        out["tilesets"] = tilesets;
        json layers = json::array();
        Layers(root, layers);
        out["layers"] = layers;
        Properties(root, out);
        return true;
    }
    if (kind == "tileset") {
        // This assignment replaces the whole object, so "type" has to be set after it.
        out = Tileset(root);
        out["type"] = "tileset";
        return true;
    }
    if (kind == "template") {
        out["type"] = "template";
        // A template's tileset is kept beside its object, because the object's gid counts from
        // that tileset's firstgid and not from the map's.
        if (const XMLElement* t = root->FirstChildElement("tileset")) out["tileset"] = Tileset(t);
        if (const XMLElement* o = root->FirstChildElement("object")) out["object"] = Object(o);
        return true;
    }
    error = "a <" + kind + "> where a Tiled map, tileset or template was expected";
    return false;
}
