#pragma once
// The Taurus's arena (the "BossShowcase" scene): the hero spawns inside the boss zone, so the
// fight starts at once; SetUp waits until the boss has landed and idles.
#include <gtest/gtest.h>

#include <string>

#include "core/Constants.hpp"
#include "core/ObjectPool.hpp"
#include "enemies/HeroLink.hpp"
#include "enemies/taurus/TaurusController.hpp"
#include "enemies/taurus/TaurusHand.hpp"
#include "enemies/taurus/TaurusWeapon.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/tween/Tween.hpp"
#include "player/HeroBuilder.hpp"
#include "player/PlayerController2D.hpp"
#include "player/PlayerHPController.hpp"
#include "support/SceneHarness.hpp"

class TaurusFight : public ::testing::Test {
public:
    static constexpr float kFloor = -5.7f;  // top of the arena floor

    void SetUp() override {
        ASSERT_TRUE(game.Load(scene()));
        game.Frames(1);
        // No critical hits: blows do what the test says.
        HeroLink::standIn = {10, 50, 20, 0, 2.f};
        if (PlayerController2D* c = PlayerController2D::Instance()) c->critialPercent = 0;
        if (WaitsForLanding()) {
            Seconds(1.2f);
            ASSERT_EQ(boss()->currentState, TaurusState::Idle);
        }
    }
    virtual std::string scene() const { return "BossShowcase"; }
    virtual bool WaitsForLanding() const { return true; }

    TaurusController* boss() const { return GameObject::FindObjectOfType<TaurusController>(); }
    GameObject* hero() const { return GameObject::FindWithTag(Constants::PlayerTag); }
    PlayerHPController* hp() const { return hero()->GetComponent<PlayerHPController>(); }
    Vec2 heroAt() const { return hero()->transform()->position().xy(); }
    Vec2 bossAt() const { return boss()->transform()->position().xy(); }

    void PlaceHero(float x) {
        hero()->GetComponent<Rigidbody2D>()->SetPosition({x, kFloor + HeroBuilder::kColliderSize.y * 0.5f});
    }
    // The boss stands still and idles: no decision pending. Touching its body does not hurt, so
    // that the tests count only the blows they look at.
    void Hold() {
        TaurusController* b = boss();
        b->doesDameInterval = 1e9f;
        b->nextMove.Kill();
        b->moving.Kill();
        b->currentState = b->previousState = TaurusState::Idle;
    }
    // Only `attack` keeps a weight: the next special is that one.
    void OnlySpecial(TaurusSpecialAttackPseudo attack) {
        using P = TaurusSpecialAttackPseudo;
        for (P p : {P::Charge, P::Fireball, P::Smash, P::Spike, P::Jump}) boss()->specialSeed.SetWeight(p, 0);
        boss()->specialSeed.SetWeight(attack, int32_t(attack));
    }
    std::string Animation() const { return boss()->GetComponent<SkeletonAnimation>()->AnimationName(); }
    void Seconds(float seconds) { game.Frames(int(seconds * 60.f + 0.5f)); }
    // Runs until `done` holds, at most `seconds`; whether it did.
    template <class F>
    bool Until(F done, float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            game.Frames(1);
        }
        return done();
    }
    template <class T>
    int Count() const {
        std::vector<T*> found;
        GameObject::FindObjectsOfType<T>(found);
        return int(found.size());
    }

    SceneHarness game{11};
};
