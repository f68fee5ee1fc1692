/*
 * Registers the traps that a level map can place. Each constant runs its lambda once, during
 * static initialization, to fill in an EntityKind with its description, colour, shape and property
 * defaults. The build callback stored in it runs later, per placed object: it turns the context's
 * position, size and properties into arguments for TrapBuilder. A property is looked up by its
 * string name, so the name in the list and the one in the callback must change together.
 */
#include "enemies/TrapBuilder.hpp"
#include "world/EntityKind.hpp"
#include "world/LevelTheme.hpp"
#include "world/LevelShape.hpp"

namespace {
const EntityRegistration kSpikeTrap([] {
    EntityKind k("SpikeTrap", "spikes that shoot up from the floor: stands on the bottom centre of its point or rectangle",
                 0xC83A3A);
    k.build = [](EntityContext& cx) {
        TrapBuilder::SpikeTrap(cx.Bottom(), cx.object());
        return true;
    };
    return k;
}());

const EntityRegistration kSpikePit([] {
    EntityKind k("SpikePit", "a pit of spikes; its rim is the top of the rectangle", 0x9A2A4A);
    k.shape = EntityShape::Rectangle;
    k.properties = {
        {"damage", PropertyType::Int, 10, "hit points a touch takes"},
    };
    k.build = [](EntityContext& cx) {
        const Vec2 c = cx.Center(), size = cx.Size();
        // The builder takes the rim's height, not the centre: with y up, a centre at y 3 and a
        // height of 2 put the rim at 4.
        TrapBuilder::SpikePit(c.x, c.y + size.y * 0.5f, size.x, size.y, cx.Int("damage"), cx.object());
        return true;
    };
    return k;
}());

const EntityRegistration kWater([] {
    EntityKind k("Water", "water filling the rectangle; its surface is the top", 0x3FB4D8);
    k.shape = EntityShape::Rectangle;
    k.properties = {
        {"damage", PropertyType::Int, 10, "hit points a fall in takes"},
    };
    k.build = [](EntityContext& cx) {
        const Vec2 c = cx.Center(), half = cx.Size() * 0.5f;
        // Takes opposite corners: centre (5, 3) and size (4, 2) give (3, 2) and (7, 4).
        GameObject* water = TrapBuilder::Water(c - half, c + half, cx.Int("damage"), cx.object());
        // Needs the object that Water returns, so it must come second.
        LevelShape::PaintPondBed(water, cx.Size().x, LevelThemes::Of(cx.map()));
        return true;
    };
    return k;
}());

const EntityRegistration kFireballLauncher([] {
    EntityKind k("FireballLauncher",
                 "shoots fireballs along the object's rotation (0 = up): stands on the bottom centre of its point or "
                 "rectangle",
                 0xF07A2A);
    k.properties = {
        {"timeInterval", PropertyType::Float, 2.f, "seconds between shots"},
    };
    k.build = [](EntityContext& cx) {
        // The map's rotation turns the opposite way to the builder's angle, hence the minus: 90 is
        // passed as -90.
        TrapBuilder::FireballLauncher(cx.Bottom(), -cx.data().rotation, cx.Float("timeInterval"), cx.object());
        return true;
    };
    return k;
}());

const EntityRegistration kPoisonVent([] {
    EntityKind k("PoisonVent", "a vent that puffs poison gas: stands on the bottom centre of its point or rectangle",
                 0x8ACF3A);
    k.properties = {
        {"timeInterval", PropertyType::Float, 2.f, "seconds between puffs"},
        {"duration", PropertyType::Float, 2.f, "seconds a puff lasts"},
        {"poisonHeight", PropertyType::Float, 2.f, "height of the gas, units"},
    };
    k.build = [](EntityContext& cx) {
        TrapBuilder::PoisonVent(cx.Bottom(), cx.Float("timeInterval"), cx.Float("duration"), cx.Float("poisonHeight"),
                                cx.object());
        return true;
    };
    return k;
}());
}  // namespace
