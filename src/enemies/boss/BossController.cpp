/*
 * Carries out what bosses share: damage intake, rewards after death, tint and HUD bar.
 * CreateHudBar builds the bar hidden and keeps its fill and holder; ShowHpBar switches the holder,
 * and UpdateHpBar scales the fill from currentHP, which TakeBossDamage lowers. The coins and the
 * win popup are delayed calls targeting the boss, so KillBossTweens has to run before they are
 * booked, or it ends them too.
 */
#include "enemies/boss/BossController.hpp"

#include <algorithm>
#include <cmath>

#include "core/GameManager.hpp"
#include "core/PrefabsManager.hpp"
#include "enemies/FloatingDamageLabels.hpp"
#include "enemies/HeroLink.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/skeleton/Skeleton.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiFactory.hpp"
#include "services/SoundManager.hpp"
#include "ui/GUIManager.hpp"
#include "ui/LocalizedText.hpp"
#include "ui/SeeThroughHud.hpp"
#include "ui/UiStyle.hpp"

namespace {
// HUD bar, reference pixels from the top centre (below the earned-coins plate).
constexpr Vec2 kBarPos{110, -152};
constexpr Vec2 kBarSize{400, 44};
constexpr float kPortraitSize = 88;
}  // namespace

void BossController::UpdateHpBar() {
    GameObject* bar = hpBar.Get();
    if (!bar) return;
    // A maxHP of 0 gives an empty bar instead of a division by zero, and the clamp keeps surplus
    // HP from stretching it. 150 of 200 HP leaves three quarters of the starting width.
    const float ratio = maxHP > 0 ? std::clamp(currentHP / maxHP, 0.f, 1.f) : 0.f;
    bar->transform()->SetLocalScale(Vec3{hpBarStartScale.x * ratio, hpBarStartScale.y, 0});
}

bool BossController::FacingRight() const {
    const Skeleton* sk = skeleton();
    return sk && sk->flipX;
}

void BossController::Face(bool right) {
    if (Skeleton* sk = skeleton()) sk->flipX = right;
}

std::optional<Prefab> BossController::Template(const char* name) {
    if (const PrefabsManager* pm = PrefabsManager::Instance())
        if (const Prefab* p = pm->GetPrefabs(name)) return *p;
    return std::nullopt;
}

void BossController::Sound(SoundID id) { SoundManager::Instance()->PlaySound(id); }

void BossController::RememberTint() {
    // Has to run before the first flash, or the flash's red would be remembered and put back as
    // the boss's own tint.
    if (Skeleton* sk = skeleton()) baseTint_ = sk->color;
}

BossController::Intake BossController::TakeBossDamage(int32_t value, bool flash) {
    // A boss at 0 HP takes no more blows, so later hits add no score and do not report Killed
    // again.
    if (currentHP <= 0) return Intake::Ignored;
    SoundManager::Instance()->PlaySound(SoundID::Smash);
    if (flash) HitFlash();
    HeroLink::BlowLanded();
    const bool isCrit = HeroLink::IsAttackCritical();
    // The multiplied value is rounded to a whole number, by default a half to the even side: 15 at
    // 1.5 is 22.5 and becomes 22. The number shown, the score and the HP loss all use this one
    // result.
    const int32_t damage = isCrit ? int32_t(std::nearbyint(HeroLink::GetCriticalMultiple() * float(value))) : value;
    FloatingDamageLabels::Show(damage, transform(), isCrit);
    // Scores the whole blow, even beyond the HP left: 30 against a boss with 10 HP adds 30.
    GameManager::Instance()->AddScore(damage);
    // Strictly greater, so a blow that takes exactly what is left kills.
    if (currentHP > float(damage)) {
        currentHP -= float(damage);
        return Intake::Survived;
    }
    currentHP = 0;
    return Intake::Killed;
}

void BossController::CoinShower(int32_t count) {
    // All calls are booked at once, each a tenth of a second after the one before: 3 coins drop at
    // 0, 0.1 and 0.2 s. A count of 0 books nothing.
    for (int32_t i = 0; i < count; ++i)
        Tween::DelayedCall(float(i) * kCoinEvery, [this] {
            CoinType kind = RollCoinType(CoinType::Silver);
            // Only a silver result gets the golden draw, so diamonds are never replaced and the
            // one in four applies to what they leave.
            if (kind == CoinType::Silver && Random::Range(0, kGoldenOneIn) == 0) kind = CoinType::Golden;
            CreateCoin(kind, kCoinRange, kCoinHigh);
        }, true).SetTarget(this);
}

void BossController::OpenWinLater() {
    Tween::DelayedCall(kWinPopupDelay, [] {
        // Tested when the delay ends, since the GUI may be gone by then.
        if (GUIManager::IsActive()) GUIManager::Instance()->OpenPopupWin();
    }, true).SetTarget(this);
}

void BossController::JoinCamera(float influenceH, float influenceV, Vec2 offset) {
    if (CameraRig* rig = CameraRig::Instance()) rig->AddCameraTarget(transform(), influenceH, influenceV, 0, offset);
}

void BossController::KillBossTweens() {
    Tween::Kill(this);
    // Tweens are matched by target, so those on the transform need a call of their own.
    Tween::Kill(transform());
    if (Skeleton* sk = skeleton()) sk->color = baseTint_;
}

void BossController::CreateHudBar(const std::string& portrait, std::string (*title)()) {
    GameObject* canvas = GameObject::Find("Canvas");
    // A bar that already exists is kept, so a second call builds nothing.
    if (!canvas || hpBar) return;
    RectTransform* holder = UiFactory::CreateRect("BossHPBar", canvas->transform(), {0.5f, 1}, kBarPos, kBarSize);
    // Under everything else of the canvas, so that popups cover it.
    holder->transform()->SetAsFirstSibling();
    Image* frame = UiFactory::CreateImage("BossHPFrame", holder->transform(), {0.5f, 0.5f}, {0, 0}, kBarSize,
                                          Color::White(), "art/ui/bar_frame.svg");
    frame->raycastTarget = false;
    // 378 by 24: with the fill starting 11 from the left, the frame shows 11 on either side.
    const Vec2 inner{kBarSize.x - 22, kBarSize.y - 20};
    Image* fill = UiFactory::CreateImage("BossHPFill", frame->transform(), {0, 0.5f}, {11, 1}, inner, Color::White(),
                                         "art/ui/bar_fill_boss.svg");
    // UpdateHpBar scales the fill, and the pivot on its left edge makes it shrink towards the left
    // instead of towards its middle.
    fill->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    fill->raycastTarget = false;
    Image* face = UiFactory::CreateImage("BossPortrait", holder->transform(), {0, 0.5f}, {-kPortraitSize * 0.35f, 0},
                                         {kPortraitSize, kPortraitSize}, Color::White(), portrait);
    face->raycastTarget = false;
    LocalizedText::Bind(UiStyle::Label("BossName", frame->transform(), {0.5f, 0.5f}, {20, 1}, {kBarSize.x - 90, kBarSize.y}, "", 24),
                        title);
    // A boss that flies up to the top of the screen is seen through his bar and the coin counter.
    SeeThroughHud::Add(holder->gameObject(), gameObject());
    if (Transform* coins = canvas->transform()->Find("CoinGUI")) SeeThroughHud::Add(coins->gameObject(), gameObject());
    // The fill alone is scaled, so frame, name and portrait keep their size; the holder is kept
    // apart to show or hide them together.
    hpBar = fill->gameObject();
    hpBarHolder = holder->gameObject();
    holder->gameObject()->SetActive(false);
}

void BossController::ShowHpBar(bool shown) {
    if (GameObject* holder = hpBarHolder.Get()) holder->SetActive(shown);
}

BossReport::Status BossController::ReportBoss() const {
    Status s;
    s.kind = KindName();
    s.state = StateName();
    s.hp = currentHP;
    s.maxHp = maxHP;
    s.specialCountdown = SpecialCountdown();
    s.lastSpecial = LastSpecialName();
    return s;
}
