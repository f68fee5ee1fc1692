#pragma once
// The enemy test level with helpers for the ordinary enemies: spawn a kind, watch its states,
// build terrain blocks.
#include <string>
#include <vector>

#include "enemies/OrdinaryEnemies.hpp"
#include "enemies/OrdinaryMonster.hpp"
#include "engine/skeleton/AnimationState.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "support/EnemyScene.hpp"

class OrdinaryEnemyScene : public EnemyScene {
public:
    template <class C>
    static C* Spawn(const std::string& kind, Vec2 at) {
        GameObject* go = OrdinaryEnemies::Spawn(kind, at);
        return go ? go->GetComponent<C>() : nullptr;
    }
    // Solid terrain from `min` to `max`.
    static GameObject* Block(Vec2 min, Vec2 max) {
        GameObject* go = GameObject::Create("Block");
        go->SetTag(Constants::TerrainsTag);
        go->SetLayer(Layers::Terrain);
        go->transform()->SetPosition({(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f});
        go->AddComponent<BoxCollider2D>()->SetSize(max - min);
        return go;
    }
    static std::string Anim(Monster* m) {
        AnimationState* s = m->animState();
        if (!s) return "";
        TrackEntryHandle e = s->GetCurrent(0);
        return e ? e->animationName() : "";
    }
    // Runs frames while recording each new state the enemy enters (consecutive repeats merged).
    std::vector<std::string> Watch(OrdinaryMonster* m, float seconds, std::vector<std::string> seen = {}) {
        for (int i = 0; i < int(seconds * 60.f + 0.5f); ++i) {
            game.Frames(1);
            const std::string s = m->StateName();
            if (seen.empty() || seen.back() != s) seen.push_back(s);
        }
        return seen;
    }
    // Whether `order` appears in `seen` in that order (not necessarily next to each other).
    static bool InOrder(const std::vector<std::string>& seen, const std::vector<std::string>& order) {
        size_t i = 0;
        for (const std::string& s : seen)
            if (i < order.size() && s == order[i]) ++i;
        return i == order.size();
    }
    static std::string Join(const std::vector<std::string>& v) {
        std::string out;
        for (const std::string& s : v) out += (out.empty() ? "" : " ") + s;
        return out;
    }
    // Active pooled instances of a template.
    static int ActiveInPool(const std::string& name) {
        int n = 0;
        for (const Ref<GameObject>& g : ObjectPool::Instance()->objects[name])
            if (g && g->activeSelf()) ++n;
        return n;
    }
};
