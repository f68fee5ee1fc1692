/*
 * Turns a map rectangle and the path it refers to into a moving platform. The check refuses a
 * missing or too short path, an unusable speed and a negative wait. The build relies on those
 * answers: it copies the path into MovingPlatformPath, then adds the motor which that component
 * steers, a kinematic body, a collider and the metal look.
 */
#include <cmath>

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/MovingPlatformMotor2D.hpp"
#include "engine/physics/PlatformEffector2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "world/EntityKind.hpp"
#include "world/Layers.hpp"
#include "world/LevelShape.hpp"
#include "world/LevelTheme.hpp"
#include "world/MovingPlatformPath.hpp"

namespace {
const EntityRegistration kMovingPlatform([] {
    EntityKind k("MovingPlatform", "a metal platform that rides along a path, starting where it is drawn",
                 0x8FA3AF);
    k.pass = BuildPass::Ground;
    k.shape = EntityShape::Rectangle;
    k.properties = {
        {"path", PropertyType::Object, {}, "polyline whose shape it follows (a closed polygon goes round)",
         Required::Yes},
        {"speed", PropertyType::Float, {}, "units per second, above 0", Required::Yes},
        {"waitTime", PropertyType::Float, 0.f, "seconds it waits at each end"},
        {"loop", PropertyType::Bool, false, "goes round instead of back and forth"},
        {"oneWay", PropertyType::Bool, false, "holds from above only"},
    };
    k.check = [](EntityContext& cx) {
        LevelShape s;
        if (!LevelShape::Read(cx.map(), cx.data(), false, s, cx.error())) return false;
        const TiledObject* pathObj = cx.ReferencedData("path");
        // A missing reference counts as 0 points, so one test covers both no path and a single
        // point.
        const size_t points = pathObj ? cx.map().WorldPoints(*pathObj).size() : 0;
        if (points < 2)
            return cx.Fail("path", "must refer to a polyline or polygon with at least 2 points (object " +
                                       std::to_string(pathObj ? pathObj->id : 0) + " has " + std::to_string(points) +
                                       ")");
        const float speed = cx.Float("speed");
        // !(speed > 0) also refuses NaN, and isfinite refuses infinity, which would pass the first
        // test.
        if (!(speed > 0) || !std::isfinite(speed)) return cx.Fail("speed", "must be above 0 (units per second)");
        return cx.Float("waitTime") >= 0 || cx.Fail("waitTime", "must not be negative");
    };
    k.build = [](EntityContext& cx) {
        LevelShape s;
        if (!LevelShape::Read(cx.map(), cx.data(), false, s, cx.error())) return false;
        const TiledObject* pathObj = cx.ReferencedData("path");
        // Needs what the check establishes, a path object with at least 2 points, since pathObj is
        // dereferenced here and path[0] is read below.
        const std::vector<Vec2> path = cx.map().WorldPoints(*pathObj);
        GameObject* go = cx.object();
        go->SetTag(Constants::TerrainsTag);
        go->SetLayer(Layers::MovingPlatform);
        auto* path2 = go->AddComponent<MovingPlatformPath>();
        // Only the path's shape counts, not its place: points (10, 0) and (14, 0) with the
        // platform centred at (3, 2) become (3, 2) and (7, 2). The first point is therefore the
        // start position, and MovingPlatformPath heads for the second.
        for (Vec2 p : path) path2->points.push_back(s.center + (p - path[0]));
        path2->speed = cx.Float("speed");
        path2->loop = cx.Bool("loop") || pathObj->polyline.empty();  // a closed polygon goes round
        // MovingPlatformPath applies this pause at each point it reaches, middle ones included.
        path2->waitTime = cx.Float("waitTime");
        go->AddComponent<MovingPlatformMotor2D>();
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        Collider2D* col = s.AddTo(go);
        s.Paint(go, LevelShape::Look::Metal, LevelThemes::Of(cx.map()));
        if (cx.Bool("oneWay")) {
            go->AddComponent<PlatformEffector2D>();
            col->SetUsedByEffector(true);
        }
        ++cx.level().movingPlatforms;
        return true;
    };
    return k;
}());
}  // namespace
