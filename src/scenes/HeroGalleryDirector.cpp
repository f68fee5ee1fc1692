/*
 * Plays a list of hero animations in turn on several columns, all driven by one clock. Time is cut
 * into slots of slotSeconds, which must be above zero, and each column adds its own offset to the
 * slot number. An animation is started only when a column's index changes, while height, spin and
 * shadow are set on each update.
 */
#include "scenes/HeroGalleryDirector.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/ui/Text.hpp"
#include "ui/LanguageController.hpp"

namespace {
constexpr float kAirLift = 0.75f;          // units the air animations are shown above the floor
constexpr float kAirShadowScale = 0.32f;   // the shadow's scale under a lifted hero
constexpr float kGroundShadowScale = 0.5f;
constexpr float kSpinSeconds = 0.5f;       // the double jump's spin, as the game plays it
constexpr float kSpinnerSpeed = -900.f;    // degrees per second of the thrown star

bool IsAir(const std::string& name) {
    return name == "Jump" || name == "Jump02" || name == "Jump03" || name == "DoubleJump" || name == "JumpNormalAttack";
}
bool Loops(const std::string& name) { return name == "Idle" || name == "Run"; }
}  // namespace

const std::vector<std::string>& HeroGalleryDirector::AnimationNames() {
    // The order here is the playing order, and the names go to the skeleton unchanged, so they
    // must match its animations.
    static const std::vector<std::string> names = {
        "Idle", "Run", "NormalAttack01", "NormalAttack02", "NormalAttack03", "Slice", "Jump", "Jump02",
        "Jump03", "DoubleJump", "JumpNormalAttack", "SkillJumpAttack", "SkillSumon", "Hit", "Dead"};
    return names;
}

void HeroGalleryDirector::Update() {
    time_ += Time::deltaTime();
    const auto& names = AnimationNames();
    const int count = int(names.size());
    // With slots of 2 seconds, time 7 is slot 3, 1 second in.
    const int slot = int(std::floor(time_ / slotSeconds));
    const float inSlot = time_ - float(slot) * slotSeconds;
    for (size_t c = 0; c < columns.size(); ++c) {
        Column& col = columns[c];
        SkeletonAnimation* anim = col.skeleton.Get();
        if (!anim || !anim->state()) continue;
        // With an offset of 5, column 2 in slot 8 shows (8 + 10) % 15 = 3, NormalAttack02.
        const int index = (slot + int(c) * columnOffset) % count;
        const std::string& name = names[size_t(index)];
        // Starting it on each update would hold the animation at its first frame.
        if (index != col.shown) {
            col.shown = index;
            anim->state()->SetAnimation(0, name, Loops(name));
            if (Text* t = col.label.Get()) t->SetText(col.skinName + "\n<color=#ffd54a>" + LanguageController::GalleryName(name) + "</color>");
        }
        const bool air = IsAir(name);
        if (Transform* v = col.visual.Get()) {
            // Set outright, not added, so a column returns to the floor after an air animation.
            v->SetLocalPosition(Vec3{0, air ? kAirLift : 0.f, 0});
            // Facing right the game spins the double jump by -360 degrees over half a second.
            const float spin = name == "DoubleJump" ? -360.f * std::min(inSlot / kSpinSeconds, 1.f) : 0.f;
            // Halfway, at 0.25 seconds, this is -180. It then stays at -360, which looks the same
            // as 0.
            v->SetLocalRotation(spin);
        }
        if (Transform* s = col.shadow.Get()) {
            const float k = air ? kAirShadowScale : kGroundShadowScale;
            s->SetLocalScale(Vec3{k, k, 1});
        }
    }
    for (Ref<Transform>& r : spinners)
        if (Transform* t = r.Get()) t->SetLocalRotation(t->localRotation() + kSpinnerSpeed * Time::deltaTime());
}
