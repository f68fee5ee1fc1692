#pragma once
// A kind of level entity: the Tiled type a designer gives an object, the properties it reads, and
// the builder that turns the object into game objects. Every kind registers itself in its own
// .cpp, and nowhere else:
//
//     // enemies/SkeletonKind.cpp
//     #include "world/EntityKind.hpp"
//     namespace {
//     const EntityRegistration kSkeleton([] {
//         EntityKind k("Skeleton", "a sword-fighting skeleton that rises when the hero comes near",
//                      0xE8E2D0);                                   // its colour in Tiled, 0xRRGGBB
//         k.properties = {
//             {"maxHP", PropertyType::Float, 40, "hit points"},
//             {"patrol", PropertyType::Object, {}, "polyline it walks along", Required::Yes},
//         };
//         k.check = [](EntityContext& cx) {                          // optional: rules beyond types
//             return cx.Float("maxHP") > 0 || cx.Fail("maxHP", "must be above 0");
//         };
//         k.build = [](EntityContext& cx) {
//             GameObject* go = cx.object();   // the map's object, at its centre, references resolved
//             SkeletonBuilder::Build(cx.Bottom(), cx.Float("maxHP"), go);  // map value or default
//             return true;
//         };
//         return k;
//     }());
//     }  // namespace
//
// Before any scene starts, the map loader checks every object against its kind (unknown type,
// missing required or wrongly typed property, a zone without an area, then `check`), so `build`
// reads values that are known to be there and of the right type.
//
// Why this survives static linking: the game is a static library, and a linker leaves out any
// object file of a static library that nothing refers to, which is what a file holding only a
// registration is. CMake therefore links zorvan_game whole (WHOLE_ARCHIVE) into every program and
// test, and a test checks that the registry holds the kinds the levels use. The registry is a
// function-local static sorted by type name, so the order of static start-up does not matter.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/tiled/TiledMap.hpp"
#include "world/LevelMap.hpp"

class GameObject;
class MapController;
struct PrefabsObject;

enum class PropertyType {
    Int,
    Float,
    Bool,
    String,
    Enum,        // a string out of `values`
    Object,      // a reference to another object of the map
    ObjectList,  // references named name1, name2 ... taken in number order
};
enum class Required { No, Yes };

// A property's default, as Tiled shows it.
struct PropertyValue {
    enum class Kind { None, Int, Float, Bool, Text } kind = Kind::None;
    double number = 0;
    bool flag = false;
    std::string text;
    PropertyValue() = default;
    PropertyValue(int v) : kind(Kind::Int), number(v) {}
    PropertyValue(double v) : kind(Kind::Float), number(v) {}
    PropertyValue(float v) : kind(Kind::Float), number(v) {}
    PropertyValue(bool v) : kind(Kind::Bool), flag(v) {}
    PropertyValue(const char* v) : kind(Kind::Text), text(v) {}
};

struct EntityProperty {
    std::string name;  // ObjectList: the stem of name1, name2 ...
    PropertyType type = PropertyType::Int;
    PropertyValue defaultValue;
    std::string meaning;  // with its unit
    Required required = Required::No;
    std::vector<std::string> values;  // Enum: the allowed texts, the first is the default

    EntityProperty(std::string name_, PropertyType type_, PropertyValue default_, std::string meaning_,
                   Required required_ = Required::No, std::vector<std::string> values_ = {})
        : name(std::move(name_)), type(type_), defaultValue(std::move(default_)), meaning(std::move(meaning_)),
          required(required_), values(std::move(values_)) {}
};

// Where an object must be drawn.
enum class EntityShape {
    Any,        // a point, a rectangle or a polygon: the builder uses its centre or bottom
    Rectangle,  // a zone: a rectangle with a width and a height above 0
};

// When a kind builds, relative to the others.
enum class BuildPass {
    Ground,  // while the map is placed, in file order (terrain, platforms, areas); builds its own object
    Entity,  // after every object is placed, in object-id order, with references resolved
    Late,    // after all entities (finish zones)
};

class EntityContext;

struct EntityKind {
    std::string type;
    std::string meaning;
    uint32_t color = 0x808080;  // 0xRRGGBB
    EntityShape shape = EntityShape::Any;
    BuildPass pass = BuildPass::Entity;
    std::vector<EntityProperty> properties;
    // Rules beyond the property types; false after cx.Fail(...).
    std::function<bool(EntityContext&)> check;
    // Builds the object; false after cx.Fail(...) (a map that passed `check` should never fail).
    std::function<bool(EntityContext&)> build;

    EntityKind() = default;
    EntityKind(std::string type_, std::string meaning_, uint32_t color_)
        : type(std::move(type_)), meaning(std::move(meaning_)), color(color_) {}
    const EntityProperty* Property(const std::string& name) const;
};

// What one map's build shares between its kinds.
struct LevelBuildState {
    LevelMap::Result& level;
    MapController* controller = nullptr;
    std::shared_ptr<PrefabsObject> prefabs;
    explicit LevelBuildState(LevelMap::Result& r) : level(r) {}
};

// A kind's view of one map object while it is checked or built.
class EntityContext {
public:
    EntityContext(const EntityKind& kind, const TiledMap& map, const TiledObject& data, std::string& error,
                  LevelBuildState* build = nullptr, GameObject* object = nullptr)
        : kind_(kind), map_(map), data_(data), error_(error), build_(build), object_(object) {}

    const EntityKind& kind() const { return kind_; }
    const TiledMap& map() const { return map_; }
    const TiledObject& data() const { return data_; }
    bool building() const { return build_ != nullptr; }
    // The object being built (the map made it, named after the object, at its centre).
    GameObject* object() const { return object_; }
    LevelMap::Result& level() const { return build_->level; }

    // The map's value of a declared property, else its default.
    int Int(const std::string& name) const;
    float Float(const std::string& name) const;
    bool Bool(const std::string& name) const;
    std::string String(const std::string& name) const;
    bool Has(const std::string& name) const { return data_.Find(name) != nullptr; }
    // The map object an object property refers to (null when not set).
    const TiledObject* ReferencedData(const std::string& name) const;
    // While building: the object built for an object property (null when not set or gone).
    GameObject* Referenced(const std::string& name) const;
    // While building: the objects of an object list, in number order.
    std::vector<Ref<GameObject>> Numbered(const std::string& name) const;

    // World geometry of the map object.
    Vec2 Center() const { return map_.WorldCenter(data_); }
    Vec2 Size() const { return map_.WorldSize(data_); }
    Vec2 Bottom() const { return {Center().x, Center().y - Size().y * 0.5f}; }

    // The level's scripting controller, made on first use and woken once the level is built.
    MapController& Script();
    // The game's templates, read once per map.
    const PrefabsObject& Prefabs();

    // Sets the error line for `property` ("" for the object itself); always false.
    bool Fail(const std::string& property, const std::string& what) const;
    // The error line, for helpers that write whole lines of their own.
    std::string& error() const { return error_; }

private:
    const EntityProperty& Declared(const std::string& name) const;
    const EntityKind& kind_;
    const TiledMap& map_;
    const TiledObject& data_;
    std::string& error_;
    LevelBuildState* build_;
    GameObject* object_;
};

// Registers a kind at start-up; hold one in a namespace-scope constant of the kind's own file.
struct EntityRegistration {
    explicit EntityRegistration(EntityKind kind);
};
