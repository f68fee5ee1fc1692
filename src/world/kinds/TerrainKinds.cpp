/*
 * Defines solid ground and one-way planks, which share BuildGround: both read the shape, take the
 * terrain tag and layer, get a collider and are painted. The oneWay flag picks the look, adds the
 * effector and decides which level counter rises.
 */
#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PlatformEffector2D.hpp"
#include "world/EntityKind.hpp"
#include "world/Layers.hpp"
#include "world/LevelShape.hpp"
#include "world/LevelTheme.hpp"

namespace {
// Solid ground, or a plank that holds from above only.
bool BuildGround(EntityContext& cx, bool oneWay) {
    LevelShape s;
    // Terrain passes true where the areas pass false, in keeping with the polygons its kinds
    // accept.
    if (!LevelShape::Read(cx.map(), cx.data(), true, s, cx.error())) return false;
    GameObject* go = cx.object();
    go->SetTag(Constants::TerrainsTag);
    go->SetLayer(Layers::Terrain);
    Collider2D* col = s.AddTo(go);
    s.Paint(go, oneWay ? LevelShape::Look::Plank : LevelShape::Look::Ground, LevelThemes::Of(cx.map()));
    if (oneWay) {
        auto* eff = go->AddComponent<PlatformEffector2D>();
        // Read only on this branch, because Terrain declares no surfaceArc property.
        eff->surfaceArc = cx.Float("surfaceArc");
        // The effector and this flag on the collider belong together; the plank needs both to hold
        // from above only.
        col->SetUsedByEffector(true);
        ++cx.level().oneWays;
    } else {
        ++cx.level().solids;
    }
    return true;
}

const EntityRegistration kTerrain([] {
    EntityKind k("Terrain", "solid level ground: a rectangle, or a polygon for slopes", 0x7A5138);
    k.pass = BuildPass::Ground;
    k.check = [](EntityContext& cx) {
        LevelShape s;
        return LevelShape::Read(cx.map(), cx.data(), true, s, cx.error());
    };
    k.build = [](EntityContext& cx) { return BuildGround(cx, false); };
    return k;
}());

const EntityRegistration kOneWayPlatform([] {
    EntityKind k("OneWayPlatform", "a plank the hero jumps through from below and stands on: rectangle or polygon",
                 0xC9955B);
    k.pass = BuildPass::Ground;
    k.properties = {
        {"surfaceArc", PropertyType::Float, 180.f, "degrees of directions around up from which it holds (0 to 360)"},
    };
    k.check = [](EntityContext& cx) {
        LevelShape s;
        if (!LevelShape::Read(cx.map(), cx.data(), true, s, cx.error())) return false;
        const float arc = cx.Float("surfaceArc");
        // 0 is refused and 360 accepted; NaN fails too, because comparisons with it are false.
        return (arc > 0 && arc <= 360) || cx.Fail("surfaceArc", "must be between 0 and 360 degrees");
    };
    k.build = [](EntityContext& cx) { return BuildGround(cx, true); };
    return k;
}());
}  // namespace
