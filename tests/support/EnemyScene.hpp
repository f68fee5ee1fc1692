#pragma once
// A small level for enemy, trap and trigger tests: the game's systems, a floor, the hero, the
// level's game manager and the canvases floating numbers need. Objects are added after Load
// (into the running scene) by the test itself.
#include <gtest/gtest.h>

#include <string>

#include "core/Constants.hpp"
#include "core/GameManager.hpp"
#include "core/ObjectPool.hpp"
#include "core/UserData.hpp"
#include "enemies/HeroLink.hpp"
#include "enemies/Monster.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tween.hpp"
#include "player/HeroBuilder.hpp"
#include "player/PlayerController2D.hpp"
#include "player/PlayerHPController.hpp"
#include "support/SceneHarness.hpp"
#include "world/Layers.hpp"

class EnemyScene : public ::testing::Test {
public:
    static constexpr float kFloorY = 0;  // top of the floor

    void SetUp() override {
        game.engine().scenes().Register("EnemyTest", [](Scene&) {
            GameObject::Create("Main Camera")->AddComponent<Camera>()->gameObject()->SetTag("MainCamera");
            GameObject::Create("GameManager")->AddComponent<GameManager>();
            GameObject::Create("Canvas");
            GameObject::Create("FloatTextCanvas");
            Floor(-40, 40, kFloorY);
            HeroBuilder::Build({0, kFloorY});
        });
        ASSERT_TRUE(game.Load("EnemyTest"));
        game.Frames(1);
        ArmHero(10, 50, 20, 0);
    }

    // The hero's combat numbers, on his controller (and on the stand-in for scenes without one).
    static void ArmHero(int normal, int special, int thrown, int critPercent) {
        HeroLink::standIn = {normal, special, thrown, critPercent, 2.f};
        if (PlayerController2D* c = PlayerController2D::Instance()) {
            c->normalAttackDame = normal;
            c->specialAttackDame = special;
            c->throwAttackDame = thrown;
            c->critialPercent = critPercent;
        }
    }

    static GameObject* Floor(float x0, float x1, float top) {
        GameObject* go = GameObject::Create("Floor");
        go->SetTag(Constants::TerrainsTag);
        go->SetLayer(Layers::Terrain);
        go->transform()->SetPosition({(x0 + x1) * 0.5f, top - 0.5f});
        go->AddComponent<BoxCollider2D>()->SetSize({x1 - x0, 1});
        return go;
    }

    // A kinematic box that can be slid onto things (weapons, enemies, projectiles).
    static GameObject* Toucher(const std::string& tag, Vec2 at, Vec2 size = {0.6f, 0.6f}, bool trigger = true) {
        GameObject* go = GameObject::Create(tag);
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        rb->SetGravityScale(0);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetTrigger(trigger);
        box->SetSize(size);
        return go;
    }

    // An enemy of the base kind with a trigger body, set up like a subclass would.
    template <class M = Monster>
    static M* Enemy(Vec2 at, float maxHP = 1000, const std::string& name = "Enemy") {
        GameObject* go = GameObject::Create(name);
        go->SetTag(Constants::EnemyTag);
        go->SetLayer(Monster::kEnemyLayer);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetTrigger(true);
        box->SetSize({1, 1});
        M* m = go->AddComponent<M>();
        m->maxHP = maxHP;
        return m;
    }

    GameObject* hero() const { return GameObject::FindWithTag(Constants::PlayerTag); }
    PlayerHPController* hp() const { return hero()->GetComponent<PlayerHPController>(); }
    Collider2D* heroCollider() const { return hero()->GetComponent<Collider2D>(); }
    // Moves the hero (kinematic) so that his feet are at `feet`.
    void PlaceHero(Vec2 feet) {
        hero()->GetComponent<Rigidbody2D>()->SetPosition({feet.x, feet.y + HeroBuilder::kColliderSize.y * 0.5f});
    }
    // Frames until `seconds` of game time have passed (1/60 s frames).
    void Seconds(float seconds) { game.Frames(int(seconds * 60.f + 0.5f)); }

    SceneHarness game{7};
};
