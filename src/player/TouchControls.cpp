#include "player/TouchControls.hpp"

#include <string>

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiFactory.hpp"
#include "player/InputManager.hpp"
#include "player/PlayerHPController.hpp"

namespace {
// Canvas units (1280 x 720 reference). The hit area is larger than the icon so that a thumb
// that lands a little off still presses the button.
struct Layout {
    const char* name;
    const char* icon;
    Vec2 anchor;
    Vec2 position;
    float size;  // icon diameter
};
constexpr float kHitMargin = 1.3f;
constexpr int kCanvasOrder = -1;  // under the HUD and its popups
const Layout kLeft{"Left", "left", {0, 0}, {125, 115}, 150};
const Layout kRight{"Right", "right", {0, 0}, {305, 115}, 150};
const Layout kAttack{"Attack", "attack", {1, 0}, {-140, 135}, 190};
const Layout kJump{"Jump", "jump", {1, 0}, {-335, 95}, 150};
const Layout kSkill{"Skill", "skill", {1, 0}, {-175, 300}, 124};
const Layout kFire{"Fire", "fire", {1, 0}, {-330, 245}, 124};

std::string Icon(const char* icon, bool on) {
    return std::string("art/ui/controls/") + icon + (on ? "_on.svg" : "_off.svg");
}

// The button's first child is its icon (the HP controller swaps the fire and skill icons).
Button* Control(Transform* canvas, const Layout& l, void (InputManager::*press)(), void (InputManager::*release)(),
                bool greyWhileHeld) {
    const float hit = l.size * kHitMargin;
    // A rect's position places its anchor-side corner: shift it so that `position` is the centre.
    const Vec2 corner{l.position.x + (l.anchor.x * 2 - 1) * hit * 0.5f, l.position.y + (l.anchor.y * 2 - 1) * hit * 0.5f};
    Button* b = UiFactory::CreateButton(l.name, canvas, l.anchor, corner, {hit, hit}, "", Color{1, 1, 1, 0});
    b->navigable = false;  // held by keys and pads through their bindings, never by menu focus
    Image* icon = UiFactory::CreateImage("Icon", b->transform(), {0.5f, 0.5f}, {0, 0}, {l.size, l.size},
                                         Color::White(), Icon(l.icon, true));
    icon->raycastTarget = false;
    Ref<Image> iconRef = icon;
    const std::string on = Icon(l.icon, true), off = Icon(l.icon, false);
    b->onPress.AddListener([press, iconRef, off, greyWhileHeld] {
        if (InputManager* im = InputManager::Instance(); im && press) (im->*press)();
        if (Image* i = iconRef.Get(); i && greyWhileHeld) i->SetSprite(off);
    });
    b->onRelease.AddListener([release, iconRef, on, greyWhileHeld] {
        if (InputManager* im = InputManager::Instance(); im && release) (im->*release)();
        if (Image* i = iconRef.Get(); i && greyWhileHeld) i->SetSprite(on);
    });
    return b;
}
}  // namespace

InputManager* TouchControls::Build() {
    Canvas* canvas = UiFactory::CreateCanvas("TouchControls", kCanvasOrder);
    Transform* root = canvas->transform();
    Control(root, kLeft, &InputManager::OnButtonLeft, &InputManager::OnButtonLeftRelease, true);
    Control(root, kRight, &InputManager::OnButtonRight, &InputManager::OnButtonRightRelease, true);
    Control(root, kAttack, &InputManager::OnButtonAttackDown, &InputManager::OnButtonAttackUp, true);
    Control(root, kJump, &InputManager::OnButtonJump, &InputManager::OnButtonJumpRelease, true);
    Control(root, kSkill, &InputManager::OnButtonSkillDown, &InputManager::OnButtonSkillUp, false);
    Button* fire = Control(root, kFire, &InputManager::OnButtonFireDown, &InputManager::OnButtonFireUp, false);

    auto* input = GameObject::Create("InputManager")->AddComponent<InputManager>();
    input->throwBtn = fire->gameObject();
    if (GameObject* hero = GameObject::FindWithTag(Constants::PlayerTag)) {
        if (auto* hp = hero->GetComponent<PlayerHPController>()) {
            hp->throwOn = Icon(kFire.icon, true);
            hp->throwOff = Icon(kFire.icon, false);
            hp->skillOn = Icon(kSkill.icon, true);
            hp->skillOff = Icon(kSkill.icon, false);
            // The buttons change icon as energy comes and goes: read every icon now, not on the
            // first change mid-level.
            if (Renderer* r = Renderer::Current()) {
                std::string error;
                const std::string* icons[4] = {&hp->throwOn, &hp->throwOff, &hp->skillOn, &hp->skillOff};
                for (int i = 0; i < 4; ++i)
                    if (!(hp->iconArt[i] = r->LoadImage(*icons[i], error))) Log::Error("%s", error.c_str());
            }
        }
    }
    return input;
}
