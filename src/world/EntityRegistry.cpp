/*
 * Holds the level entity kinds by type name, tests map objects against them and gives a kind its
 * view of one object. Registrations fill a single shared store during static start-up. Check then
 * looks up the kind, tests the shape, then each declared property, and runs the kind's own rules
 * last. The number, flag and text readers of EntityContext lean on that: they take a value without
 * testing its type again. Built objects are found through the level's object table, which needs a
 * context with a build state.
 */
#include "world/EntityRegistry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "core/PrefabsObject.hpp"
#include "engine/core/GameObject.hpp"
#include "world/MapController.hpp"

namespace {
struct Store {
    // Sorted by name, which gives All and Nearest a fixed order. Map entries stay in place when
    // others are added, so pointers handed out by Find and All remain valid.
    std::map<std::string, EntityKind> kinds;
    std::vector<std::string> duplicates;
};
Store& TheStore() {
    // Created on the first call, so a registration in another file finds it ready however early it
    // runs.
    static Store store;
    return store;
}

// "name" followed by digits only.
bool IsListEntry(const std::string& property, const std::string& name) {
    // The bare stem is refused too, as at least one digit must follow: for the stem "door",
    // "door2" passes while "door" and "door2b" do not.
    if (property.size() <= name.size() || property.compare(0, name.size(), name) != 0) return false;
    return property.find_first_not_of("0123456789", name.size()) == std::string::npos;
}

// Describes the value met, as the tail of an error line: a float of 2.5 gives "found a float
// (2.5)", while other types show their text in quotes.
std::string Found(const TiledProperty& v) {
    std::string s = "found a " + v.type;
    if (v.type == "int" || v.type == "float" || v.type == "object") {
        char buf[32];
        std::snprintf(buf, sizeof buf, " (%g)", v.number);
        s += buf;
    } else if (v.type == "bool") {
        s += v.boolean ? " (true)" : " (false)";
    } else {
        s += " (\"" + v.text + "\")";
    }
    return s;
}

bool CheckValue(const TiledMap& map, const TiledObject& o, const EntityProperty& p, const TiledProperty& v,
                std::string& error) {
    // Names the map's own property, so a bad list entry is reported as "door2" and not as its stem
    // "door".
    auto fail = [&](const std::string& what) {
        error = map.ObjectError(o, v.name, what);
        return false;
    };
    switch (p.type) {
    case PropertyType::Int:
        // A float passes when it holds a whole value: 3.0 is accepted, 3.5 is not. Infinity equals
        // its own floor, hence the separate test for finite numbers.
        if (v.type == "int" || (v.type == "float" && std::isfinite(v.number) && v.number == std::floor(v.number)))
            return true;
        return fail("expected a whole number, " + Found(v));
    case PropertyType::Float:
        if ((v.type == "float" || v.type == "int") && std::isfinite(v.number)) return true;
        return fail("expected a number, " + Found(v));
    case PropertyType::Bool:
        if (v.type == "bool") return true;
        return fail("expected true or false, " + Found(v));
    case PropertyType::String:
        if (v.type == "string" || v.type == "file") return true;
        return fail("expected a text, " + Found(v));
    case PropertyType::Enum: {
        std::string list;
        for (const std::string& value : p.values) list += (list.empty() ? "" : ", ") + value;
        if (v.type != "string") return fail("expected one of " + list + ", " + Found(v));
        // An empty text counts as not set and passes here, because String() replaces it with the
        // default.
        if (v.text.empty() || std::find(p.values.begin(), p.values.end(), v.text) != p.values.end()) return true;
        return fail("must be one of " + list + " (found \"" + v.text + "\")");
    }
    case PropertyType::Object:
    case PropertyType::ObjectList:
        if (v.type == "object") return true;
        return fail("expected an object reference, " + Found(v));
    }
    return true;
}

bool CheckShape(const TiledMap& map, const TiledObject& o, EntityShape shape, std::string& error) {
    if (shape != EntityShape::Rectangle) return true;
    // The drawn form is tested before the size, so a point is reported as a point rather than as
    // having zero size. The negated comparisons also turn away a NaN width or height.
    const char* what = o.point                                 ? "is drawn as a point"
                       : o.ellipse                             ? "is drawn as an ellipse"
                       : !o.polygon.empty()                    ? "is drawn as a polygon"
                       : !o.polyline.empty()                   ? "is drawn as a polyline"
                       : !(o.width > 0) || !(o.height > 0)     ? "has zero size"
                                                               : nullptr;
    if (!what) return true;
    error = map.ObjectError(o, "", std::string(what) + "; it is a zone: draw a rectangle with a width and a height");
    return false;
}

// Counts the single-letter insertions, removals and swaps that turn one name into the other,
// ignoring case: "skeletn" and "Skeleton" are 1 apart. One row is enough: after round i, row[j] is
// the distance from the first i letters of a to the first j of b.
size_t Distance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, since the next column needs the previous round's
            // value as its diagonal.
            const size_t up = row[j];
            // tolower is undefined for negative values, which a plain char can hold for non-ASCII
            // letters, hence the casts.
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}
}  // namespace

const EntityProperty* EntityKind::Property(const std::string& name) const {
    for (const EntityProperty& p : properties)
        if (p.name == name) return &p;
    return nullptr;
}

EntityRegistration::EntityRegistration(EntityKind kind) { EntityRegistry::Add(std::move(kind)); }

void EntityRegistry::Add(EntityKind kind) {
    Store& s = TheStore();
    // A copy, because the kind is moved away in the next statement and its name is still needed as
    // the key and for the duplicates.
    const std::string type = kind.type;
    // The first registration of a name stays in force; a later one is dropped and leaves only its
    // name in the list.
    if (!s.kinds.emplace(type, std::move(kind)).second) s.duplicates.push_back(type);
}

const EntityKind* EntityRegistry::Find(const std::string& type) {
    const Store& s = TheStore();
    auto it = s.kinds.find(type);
    return it == s.kinds.end() ? nullptr : &it->second;
}

std::vector<const EntityKind*> EntityRegistry::All() {
    std::vector<const EntityKind*> out;
    for (const auto& [type, kind] : TheStore().kinds) out.push_back(&kind);
    return out;
}

const std::vector<std::string>& EntityRegistry::Duplicates() { return TheStore().duplicates; }

std::string EntityRegistry::Nearest(const std::string& type) {
    std::string best;
    size_t bestDistance = 3;  // more edits than this is another word
    for (const auto& [name, kind] : TheStore().kinds) {
        const size_t d = Distance(type, name);
        // At most 2 edits are accepted. The strict comparison lets the name that sorts first win a
        // tie.
        if (d < bestDistance) {
            bestDistance = d;
            best = name;
        }
    }
    return best;
}

bool EntityRegistry::Check(const TiledMap& map, const TiledObject& o, std::string& error, bool strict) {
    const EntityKind* kind = Find(o.type);
    if (!kind) {
        if (!strict) return true;
        const std::string near = Nearest(o.type);
        error = map.ObjectError(o, "", "unknown type '" + o.type + "'" +
                                           (near.empty() ? std::string() : " (did you mean '" + near + "'?)"));
        return false;
    }
    if (!CheckShape(map, o, kind->shape, error)) return false;
    for (const EntityProperty& p : kind->properties) {
        bool any = false;
        // Runs over the object's own properties, because a list can match several entries and each
        // must have the right type. Properties the kind does not declare match nothing and pass
        // unreported.
        for (const TiledProperty& v : o.properties) {
            const bool match = p.type == PropertyType::ObjectList ? IsListEntry(v.name, p.name) : v.name == p.name;
            if (!match) continue;
            any = true;
            if (!CheckValue(map, o, p, v, error)) return false;
        }
        if (!any && p.required == Required::Yes) {
            // A missing list is reported by its first entry, "door1" for the stem "door", which is
            // a name the designer can add.
            error = map.ObjectError(o, p.type == PropertyType::ObjectList ? p.name + "1" : p.name,
                                    "is required but missing");
            return false;
        }
    }
    if (kind->check) {
        // This context has no build state, so Referenced gives null and Numbered an empty list. A
        // kind's rules can follow references with ReferencedData, but must not call level(),
        // Script() or Prefabs(), which need that state.
        EntityContext cx(*kind, map, o, error);
        if (!kind->check(cx)) return false;
    }
    return true;
}

// Stops the program on a name the kind did not declare, so a slip in its code cannot pass as a
// quiet zero. The reference readers call it for this test alone.
const EntityProperty& EntityContext::Declared(const std::string& name) const {
    if (const EntityProperty* p = kind_.Property(name)) return *p;
    std::fprintf(stderr, "zorvan: the kind %s reads the undeclared property '%s'\n", kind_.type.c_str(), name.c_str());
    std::abort();
}

int EntityContext::Int(const std::string& name) const {
    const EntityProperty& p = Declared(name);
    if (const TiledProperty* v = data_.Find(name)) return int(v->number);
    return int(p.defaultValue.number);
}

float EntityContext::Float(const std::string& name) const {
    const EntityProperty& p = Declared(name);
    if (const TiledProperty* v = data_.Find(name)) return float(v->number);
    return float(p.defaultValue.number);
}

bool EntityContext::Bool(const std::string& name) const {
    const EntityProperty& p = Declared(name);
    if (const TiledProperty* v = data_.Find(name)) return v->boolean;
    return p.defaultValue.flag;
}

std::string EntityContext::String(const std::string& name) const {
    const EntityProperty& p = Declared(name);
    if (const TiledProperty* v = data_.Find(name); v && !v->text.empty()) return v->text;
    // An enum without a default of its own takes the first allowed text: values of "left" and
    // "right" give "left".
    if (p.type == PropertyType::Enum && p.defaultValue.kind == PropertyValue::Kind::None && !p.values.empty())
        return p.values.front();
    return p.defaultValue.text;
}

const TiledObject* EntityContext::ReferencedData(const std::string& name) const {
    Declared(name);
    const TiledProperty* v = data_.Find(name);
    // Looks in the map's data and not among built objects, so it works during checking as well.
    return v && v->type == "object" ? map_.FindObject(int(v->number)) : nullptr;
}

GameObject* EntityContext::Referenced(const std::string& name) const {
    Declared(name);
    const TiledProperty* v = data_.Find(name);
    if (!build_ || !v || v->type != "object") return nullptr;
    auto it = build_->level.objects.find(int(v->number));
    return it == build_->level.objects.end() ? nullptr : it->second.Get();
}

std::vector<Ref<GameObject>> EntityContext::Numbered(const std::string& name) const {
    Declared(name);
    std::vector<std::pair<int, Ref<GameObject>>> found;
    if (build_)
        for (const TiledProperty& v : data_.properties) {
            if (v.type != "object" || !IsListEntry(v.name, name)) continue;
            auto it = build_->level.objects.find(int(v.number));
            // The number is read from behind the stem, so "door10" sorts as 10 and comes after
            // "door2". An entry whose object is not in the table is left out, so a place in the
            // result need not match the number in the name.
            if (it != build_->level.objects.end()) found.push_back({std::atoi(v.name.c_str() + name.size()), it->second});
        }
    // Stable, so entries with equal numbers, such as "door1" and "door01", keep the map's order.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Ref<GameObject>> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

MapController& EntityContext::Script() {
    if (!build_->controller) {
        // Woken once the level is built, when its lists are filled.
        GameObject* go = GameObject::Create("MapController");
        // Switched off before the component is added, so the controller does not wake while its
        // lists are still being filled.
        go->SetActive(false);
        build_->controller = go->AddComponent<MapController>();
    }
    return *build_->controller;
}

const PrefabsObject& EntityContext::Prefabs() {
    // The template registry wakes only once the scene is built: read the templates here.
    if (!build_->prefabs) build_->prefabs = std::make_shared<PrefabsObject>(PrefabsObject::Load());
    return *build_->prefabs;
}

bool EntityContext::Fail(const std::string& property, const std::string& what) const {
    // Replaces earlier text, so after several failures the last one is reported.
    error_ = map_.ObjectError(data_, property, what);
    return false;
}
