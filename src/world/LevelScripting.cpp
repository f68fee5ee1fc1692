#include "world/LevelScripting.hpp"

#include <algorithm>
#include <cstdlib>

#include "core/Constants.hpp"
#include "core/PrefabsObject.hpp"
#include "enemies/TrapBuilder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "player/Potion.hpp"
#include "world/BossTrigger.hpp"
#include "world/EntityRegistry.hpp"
#include "world/Layers.hpp"
#include "world/MapController.hpp"
#include "world/MessageOnCollision.hpp"
#include "world/TiledEntity.hpp"

namespace {

struct Context {
    const TiledMap& map;
    LevelMap::Result& level;
    std::string& error;
};

// Object references named prefix1, prefix2 ... in number order.
std::vector<Ref<GameObject>> Numbered(const Context& cx, const TiledObject& o, const std::string& prefix) {
    std::vector<std::pair<int, Ref<GameObject>>> found;
    for (const TiledProperty& p : o.properties) {
        if (p.type != "object" || p.name.rfind(prefix, 0) != 0) continue;
        const std::string digits = p.name.substr(prefix.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        auto it = cx.level.objects.find(int(p.number));
        if (it != cx.level.objects.end()) found.push_back({std::atoi(digits.c_str()), it->second});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Ref<GameObject>> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

GameObject* Referenced(const Context& cx, const TiledObject& o, const std::string& property) {
    const TiledProperty* p = o.Find(property);
    if (!p || p->type != "object") return nullptr;
    auto it = cx.level.objects.find(int(p->number));
    return it == cx.level.objects.end() ? nullptr : it->second.Get();
}

Vec2 Bottom(const TiledMap& map, const TiledObject& o) {
    const Vec2 c = map.WorldCenter(o);
    return {c.x, c.y - map.WorldSize(o).y * 0.5f};
}

void Zone(GameObject* go, Vec2 size) {
    go->SetLayer(Layers::Areas);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    box->SetSize(size);
}

// The wall of a barrier: a solid child with a stone look.
void BarrierWall(GameObject* go, Vec2 size) {
    GameObject* wall = GameObject::Create("Wall", go->transform());
    wall->SetTag(Constants::TerrainsTag);
    wall->SetLayer(Layers::Terrain);
    wall->AddComponent<BoxCollider2D>()->SetSize(size);
    auto* look = wall->AddComponent<ShapeRenderer>();
    const Vec2 h = size * 0.5f;
    look->SetPoints({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
    look->SetVerticalGradient(Color::FromHex(0x9A8A9EFF), Color::FromHex(0x3A2C40FF));
    look->outlineWidth = 0.08f;
    look->outlineColor = Color::FromHex(0x1E1428FF);
}

}  // namespace

bool LevelScripting::Build(const TiledMap& map, LevelMap::Result& level, std::string& error) {
    Context cx{map, level, error};
    MapController* controller = nullptr;
    auto script = [&]() -> MapController& {
        if (!controller) {
            // Woken once its lists are filled.
            GameObject* go = GameObject::Create("MapController");
            go->SetActive(false);
            controller = go->AddComponent<MapController>();
        }
        return *controller;
    };
    const PrefabsObject* asset = nullptr;
    PrefabsObject loaded;
    LevelBuildState state(level);

    for (auto& [id, ref] : level.objects) {
        GameObject* go = ref.Get();
        TiledEntity* e = go ? go->GetComponent<TiledEntity>() : nullptr;
        if (!e) continue;
        const TiledObject& o = e->data;
        const std::string& type = o.type;
        const Vec2 size = map.WorldSize(o);
        const Vec2 center = map.WorldCenter(o);
        float f1 = 0, f2 = 0, f3 = 0;
        int damage = 10;
        if (type == "SpikeTrap") {
            TrapBuilder::SpikeTrap(Bottom(map, o), go);
        } else if (type == "SpikePit" || type == "Water") {
            if (!map.GetInt(o, "damage", damage, error)) return false;
            if (type == "SpikePit")
                TrapBuilder::SpikePit(center.x, center.y + size.y * 0.5f, size.x, size.y, damage, go);
            else
                TrapBuilder::Water(center - size * 0.5f, center + size * 0.5f, damage, go);
        } else if (type == "FireballLauncher") {
            f1 = 2;
            if (!map.GetFloat(o, "timeInterval", f1, error)) return false;
            TrapBuilder::FireballLauncher(Bottom(map, o), -o.rotation, f1, go);
        } else if (type == "PoisonVent") {
            f1 = 2, f2 = 2, f3 = 2;
            if (!map.GetFloat(o, "timeInterval", f1, error) || !map.GetFloat(o, "duration", f2, error) ||
                !map.GetFloat(o, "poisonHeight", f3, error))
                return false;
            TrapBuilder::PoisonVent(Bottom(map, o), f1, f2, f3, go);
        } else if (type == "Chum") {
            f1 = 30;
            if (!map.GetFloat(o, "maxHP", f1, error)) return false;
            TrapBuilder::Chum(Bottom(map, o), f1, go);
        } else if (type == "CoinSilver" || type == "CoinGolden" || type == "Diamond" || type == "RedDiamond") {
            // The registry wakes only once the scene is built: read the templates here.
            if (!asset) {
                loaded = PrefabsObject::Load();
                asset = &loaded;
            }
            for (const Prefab& p : asset->prefabs)
                if (p.name == type) Instantiate(p, Vec3(center));
        } else if (type == "HealthPotion" || type == "EnergyPotion") {
            const bool health = type == "HealthPotion";
            int amount = health ? Potion::kHealthAmount : Potion::kEnergyAmount;
            if (!map.GetInt(o, "amount", amount, error)) return false;
            Potion::Build(go, center, health ? Potion::Kind::Health : Potion::Kind::Energy, amount);
        } else if (type == "Barrier") {
            BarrierWall(go, size);
            script().triggers.push_back({go, Numbered(cx, o, "guard")});
        } else if (type == "Reveal") {
            TriggerMoving entry{Numbered(cx, o, "object"), Numbered(cx, o, "guard")};
            for (const Ref<GameObject>& hidden : entry.objectTriggers)
                if (GameObject* h = hidden.Get()) h->SetActive(false);
            script().movingTriggers.push_back(entry);
        } else if (type == "MonsterZone") {
            Zone(go, size);
            script().monsterTriggers.push_back({go, Numbered(cx, o, "monster")});
        } else if (type == "Wave") {
            script().monsterKillTriggers.push_back({Numbered(cx, o, "guard"), Numbered(cx, o, "monster")});
        } else if (type == "BossZone") {
            Zone(go, size);
            auto* zone = go->AddComponent<BossTrigger>();
            zone->boss = Referenced(cx, o, "boss");
            zone->block = Referenced(cx, o, "block");
            if (GameObject* b = zone->block.Get()) b->SetActive(false);
            const TiledProperty* kind = o.Find("bossType");
            if (kind && kind->text == "Necro") {
                zone->type = BossType::Necro;
            } else if (kind && !kind->text.empty() && kind->text != "Taurus") {
                error = map.ObjectError(o, "bossType", "must be Taurus or Necro");
                return false;
            }
        } else if (type == "DebugZone") {
            Zone(go, size);
            go->AddComponent<MessageOnCollision>();
        } else if (const EntityKind* kind = EntityRegistry::Find(type); kind && kind->build) {
            EntityContext kcx(*kind, map, o, error, &state, go);
            if (!kind->build(kcx)) return false;
        }
    }
    if (controller) controller->gameObject()->SetActive(true);
    if (state.controller) state.controller->gameObject()->SetActive(true);
    return true;
}
