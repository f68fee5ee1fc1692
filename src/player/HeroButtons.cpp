/*
 * Registers a press and a release handler for six named buttons when the component is enabled, and
 * removes them when it is disabled. Each handler picks its receiver at the moment it fires: the
 * current input manager if one exists, otherwise the controller found on the same object. The
 * tokens kept from registration are what the disable step hands back to drop the handlers.
 */
#include "player/HeroButtons.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/VirtualButtons.hpp"
#include "player/InputManager.hpp"
#include "player/PlayerController2D.hpp"

namespace {
using ControllerCall = void (PlayerController2D::*)();
using InputCall = void (InputManager::*)();
}  // namespace

void HeroButtons::OnEnable() {
    // Held as a Ref and resolved again at each call, so a controller that no longer resolves is
    // skipped.
    Ref<PlayerController2D> pc = GetComponent<PlayerController2D>();
    // Through the level's input manager when there is one (its gating applies to keys and
    // scripts too); straight to the controller in scenes without touch controls.
    auto call = [pc](InputCall viaInput, ControllerCall direct) {
        if (!viaInput) return;
        // Asked for per call and not while binding, so the manager may wake after this component
        // is enabled.
        if (InputManager* im = InputManager::Instance()) {
            (im->*viaInput)();
        } else if (PlayerController2D* c = pc.Get()) {
            (c->*direct)();
        }
    };
    auto bind = [&](const char* name, InputCall press, ControllerCall pressDirect, InputCall release,
                    ControllerCall releaseDirect) {
        // The lambdas capture by value because the parameters of bind are gone by the time a
        // button is pressed.
        tokens_.push_back(VirtualButtons::Register(
            name, [call, press, pressDirect] { call(press, pressDirect); },
            [call, release, releaseDirect] { call(release, releaseDirect); }));
    };
    bind("left", &InputManager::OnButtonLeft, &PlayerController2D::OnButtonLeft, &InputManager::OnButtonLeftRelease,
         &PlayerController2D::OnButtonLeftRelease);
    bind("right", &InputManager::OnButtonRight, &PlayerController2D::OnButtonRight,
         &InputManager::OnButtonRightRelease, &PlayerController2D::OnButtonRightRelease);
    bind("jump", &InputManager::OnButtonJump, &PlayerController2D::OnButtonJump, &InputManager::OnButtonJumpRelease,
         &PlayerController2D::OnButtonJumpRelease);
    bind("attack", &InputManager::OnButtonAttackDown, &PlayerController2D::OnButtonAttackDown,
         &InputManager::OnButtonAttackUp, &PlayerController2D::OnButtonAttackUp);
    bind("fire", &InputManager::OnButtonFireDown, &PlayerController2D::OnButtonFireDown,
         &InputManager::OnButtonFireUp, &PlayerController2D::OnButtonFireUp);
    bind("skill", &InputManager::OnButtonSkillDown, &PlayerController2D::OnButtonSkillDown,
         &InputManager::OnButtonSkillUp, &PlayerController2D::OnButtonSkillUp);
}

void HeroButtons::OnDisable() {
    for (int t : tokens_) VirtualButtons::Unregister(t);
    // Emptied so that a second disable does not unregister the same tokens again.
    tokens_.clear();
}
