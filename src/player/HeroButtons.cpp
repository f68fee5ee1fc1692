#include "player/HeroButtons.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/VirtualButtons.hpp"
#include "player/PlayerController2D.hpp"

void HeroButtons::OnEnable() {
    Ref<PlayerController2D> pc = GetComponent<PlayerController2D>();
    auto bind = [&](const char* name, void (PlayerController2D::*press)(), void (PlayerController2D::*release)()) {
        tokens_.push_back(VirtualButtons::Register(
            name,
            [pc, press] {
                if (PlayerController2D* c = pc.Get(); c && press) (c->*press)();
            },
            [pc, release] {
                if (PlayerController2D* c = pc.Get(); c && release) (c->*release)();
            }));
    };
    bind("left", &PlayerController2D::OnButtonLeft, &PlayerController2D::OnButtonLeftRelease);
    bind("right", &PlayerController2D::OnButtonRight, &PlayerController2D::OnButtonRightRelease);
    bind("jump", &PlayerController2D::OnButtonJump, &PlayerController2D::OnButtonJumpRelease);
    bind("attack", &PlayerController2D::OnButtonAttackDown, nullptr);
    bind("fire", &PlayerController2D::OnButtonFireDown, nullptr);
    bind("skill", &PlayerController2D::OnButtonSkillDown, nullptr);
}

void HeroButtons::OnDisable() {
    for (int t : tokens_) VirtualButtons::Unregister(t);
    tokens_.clear();
}
