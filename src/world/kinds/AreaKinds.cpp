/*
 * Defines three kinds of level area: ladder, freedom area and restricted area. Each check only
 * reads the shape and values from the map, while each build reads the shape again, lets BuildArea
 * make the trigger collider and then adds the component that gives the area its behaviour. No
 * shape is kept between check and build, so both start from the map data.
 */
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "world/EntityKind.hpp"
#include "world/Layers.hpp"
#include "world/LevelAreas.hpp"
#include "world/LevelShape.hpp"
#include "world/LevelTheme.hpp"

namespace {
// The trigger rectangle every area is.
Collider2D* BuildArea(EntityContext& cx, LevelShape& s) {
    // The collider goes on the map's own object, beside the component the caller adds afterwards,
    // and the level's area count rises once per built area.
    GameObject* go = cx.object();
    go->SetLayer(Layers::Areas);
    Collider2D* col = s.AddTo(go);
    col->SetTrigger(true);
    ++cx.level().areas;
    return col;
}

// cx.error() is handed to Read for the reason, so callers only need to pass a false result on.
bool ReadArea(EntityContext& cx, LevelShape& s) { return LevelShape::Read(cx.map(), cx.data(), false, s, cx.error()); }

const EntityRegistration kLadder([] {
    EntityKind k("Ladder", "a rope ladder: holding jump inside climbs it", 0xB07A3A);
    k.pass = BuildPass::Ground;
    k.shape = EntityShape::Rectangle;
    k.properties = {
        {"topHeight", PropertyType::Float, 0.5f, "height of the zone at its top, units"},
        {"bottomHeight", PropertyType::Float, 0.5f, "height of the zone at its foot, units"},
    };
    k.check = [](EntityContext& cx) {
        LevelShape s;
        if (!ReadArea(cx, s)) return false;
        const float top = cx.Float("topHeight"), bottom = cx.Float("bottomHeight");
        // Written as !(x >= 0) so that NaN is refused as well. With both zones at the default 0.5,
        // a ladder 0.8 high fails because 1.0 does not fit, and topHeight is the property named.
        if (!(top >= 0) || !(bottom >= 0) || top + bottom > s.size.y)
            return cx.Fail(top >= 0 && bottom >= 0 ? "topHeight" : (top < 0 ? "topHeight" : "bottomHeight"),
                           "the top and bottom zones must be 0 or more and fit in the ladder's height");
        return true;
    };
    k.build = [](EntityContext& cx) {
        LevelShape s;
        if (!ReadArea(cx, s)) return false;
        BuildArea(cx, s);
        // Of the three kinds only the ladder is painted here.
        s.Paint(cx.object(), LevelShape::Look::Ladder, LevelThemes::Of(cx.map()));
        auto* l = cx.object()->AddComponent<Ladder>();
        l->topHeight = cx.Float("topHeight");
        l->bottomHeight = cx.Float("bottomHeight");
        return true;
    };
    return k;
}());

const EntityRegistration kFreedomArea([] {
    EntityKind k("FreedomArea", "an area inside which level scripts move the hero", 0x6AD0C8);
    k.pass = BuildPass::Ground;
    k.shape = EntityShape::Rectangle;
    k.check = [](EntityContext& cx) {
        LevelShape s;
        return ReadArea(cx, s);
    };
    k.build = [](EntityContext& cx) {
        LevelShape s;
        if (!ReadArea(cx, s)) return false;
        BuildArea(cx, s);
        cx.object()->AddComponent<FreedomArea>();
        return true;
    };
    return k;
}());

const EntityRegistration kRestrictedArea([] {
    EntityKind k("RestrictedArea", "an area the hero cannot leave once he has entered it", 0xD06A9A);
    k.pass = BuildPass::Ground;
    k.shape = EntityShape::Rectangle;
    k.properties = {
        {"disableTop", PropertyType::Bool, false, "leaves the top open"},
    };
    k.check = [](EntityContext& cx) {
        LevelShape s;
        return ReadArea(cx, s);
    };
    k.build = [](EntityContext& cx) {
        LevelShape s;
        if (!ReadArea(cx, s)) return false;
        BuildArea(cx, s);
        cx.object()->AddComponent<RestrictedArea>()->disableTop = cx.Bool("disableTop");
        return true;
    };
    return k;
}());
}  // namespace
