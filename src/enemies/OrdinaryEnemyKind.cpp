/*
 * Describes one enemy kind to the level loader: a property list with defaults, a check of the
 * values and a builder. The moves and flies flags decide which properties are listed, and both
 * lambdas carry the same flags so that they read only properties that were added. The builder lets
 * OrdinaryEnemies::Fill make the enemy, then writes the level's values over its Monster fields.
 */
#include "enemies/OrdinaryEnemyKind.hpp"

#include "enemies/Monster.hpp"
#include "enemies/OrdinaryEnemies.hpp"
#include "engine/core/GameObject.hpp"

namespace {
// The index of a name is its CoinType value, so this order must match the enum. The same list
// gives the property its permitted values.
const std::vector<std::string> kCoins = {"Silver", "Golden", "Diamond", "BigDiamond"};

// "Diamond" is found at index 2 and becomes CoinType(2); a name outside the list gives Silver.
CoinType CoinNamed(const std::string& name) {
    for (size_t i = 0; i < kCoins.size(); ++i)
        if (kCoins[i] == name) return CoinType(int32_t(i));
    return CoinType::Silver;
}
}  // namespace

EntityKind OrdinaryEnemyKind::Make(const char* type, const char* meaning, uint32_t color, const Defaults& d) {
    EntityKind k(type, meaning, color);
    k.properties.push_back({"maxHP", PropertyType::Float, d.maxHP, "hit points (before level scaling)"});
    if (d.moves) {
        k.properties.push_back({"speed", PropertyType::Float, d.speed, "units per second"});
        k.properties.push_back({"distanceLeft", PropertyType::Float, d.stretch, "stretch it keeps to on its left, units"});
        k.properties.push_back({"distanceRight", PropertyType::Float, d.stretch, "stretch on its right, units"});
    }
    if (d.flies) {
        k.properties.push_back({"distanceTop", PropertyType::Float, d.rise, "how far it flies above, units"});
        k.properties.push_back({"distanceBot", PropertyType::Float, d.rise, "how far it flies below, units"});
    }
    k.properties.push_back({"detectDistance", PropertyType::Float, d.detect, "how far it notices the hero, units"});
    k.properties.push_back({"coinType", PropertyType::Enum, {}, "the ordinary coin it drops", Required::No, kCoins});
    // Copied by value, as the type name is below, because the lambdas are returned inside the
    // entry and may run when the caller's defaults are gone.
    const bool moves = d.moves, flies = d.flies;
    k.check = [moves, flies](EntityContext& cx) {
        // Hit points and speed must be above zero, but zero is accepted for the distances.
        if (cx.Float("maxHP") <= 0) return cx.Fail("maxHP", "must be above 0");
        if (cx.Float("detectDistance") < 0) return cx.Fail("detectDistance", "must not be negative");
        if (moves) {
            if (cx.Float("speed") <= 0) return cx.Fail("speed", "must be above 0");
            for (const char* p : {"distanceLeft", "distanceRight"})
                if (cx.Float(p) < 0) return cx.Fail(p, "must not be negative");
        }
        if (flies)
            for (const char* p : {"distanceTop", "distanceBot"})
                if (cx.Float(p) < 0) return cx.Fail(p, "must not be negative");
        return true;
    };
    const std::string name = type;
    k.build = [name, moves, flies](EntityContext& cx) {
        GameObject* go = cx.object();
        if (!go) return cx.Fail("", "no object to build on");
        // Fill has to run first, since the lines below write to the Monster found on the object
        // afterwards.
        if (!OrdinaryEnemies::Fill(name, *go, flies ? cx.Center() : cx.Bottom())) return cx.Fail("", "unknown enemy");
        Monster* m = go->GetComponent<Monster>();
        // Both fields are set, so that the enemy starts with full health.
        m->maxHP = m->currentHP = cx.Float("maxHP");
        m->detectDistance = cx.Float("detectDistance");
        m->coinType = CoinNamed(cx.String("coinType"));
        if (moves) {
            m->speed = cx.Float("speed");
            m->distanceLeft = cx.Float("distanceLeft");
            m->distanceRight = cx.Float("distanceRight");
        }
        if (flies) {
            m->distanceTop = cx.Float("distanceTop");
            m->distanceBot = cx.Float("distanceBot");
        }
        return true;
    };
    return k;
}
