/*
 * Drives a level map screen: it shows, hides and decorates level buttons from the progress held in
 * UserData, and reacts to presses on them. Start fetches the effect prefabs, collects the buttons
 * by tag, lays them out and, after a fresh win, begins a timed chain in which UnlockStep2 leads to
 * UnlockStep3 or UnlockAfterBoss. The chain clears UserData's isRecentWin at its end, and until
 * then PlayLevel and PlayEndless refuse to start. Two more flags gate input: isClicked while a
 * scene change is under way, isUnlockSkin while the skin popup is due. Delayed callbacks hold Ref
 * handles and test them first, because the map or a button may be gone when they run.
 */
#include "world/MapSelection.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/Constants.hpp"
#include "core/FadePanel.hpp"
#include "core/PrefabsManager.hpp"
#include "core/UserData.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/VirtualButtons.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "player/ZorvanUpgrade.hpp"
#include "services/AdsManager.hpp"
#include "services/Purchaser.hpp"
#include "services/Analytics.hpp"
#include "services/SoundManager.hpp"
#include "ui/LanguageController.hpp"
#include "ui/Popup.hpp"
#include "ui/PopupManager.hpp"
#include "world/CoinManager.hpp"

namespace {
constexpr int kLevels = UserData::NUMBER_OF_LEVEL;
// The hidden unlock: both top corners twice, then the bottom ones, right before left.
enum Corner { kTopLeft, kTopRight, kBotLeft, kBotRight };
// HiddenTap indexes this with the number of taps accepted so far, so entry 0 is the first corner
// expected.
constexpr int kHiddenSequence[8] = {kTopLeft, kTopLeft, kTopRight, kTopRight, kBotRight, kBotRight, kBotLeft, kBotLeft};

// Position of the level in BossLevels, or -1 for an ordinary level. The same position picks the
// portrait in imageBosses and, plus one, the following boss.
int BossIndex(int level) {
    const auto& b = Constants::BossLevels;
    auto it = std::find(b.begin(), b.end(), level);
    return it == b.end() ? -1 : int(it - b.begin());
}
bool IsBoss(int level) { return BossIndex(level) >= 0; }
std::string LevelName(int level) { return "Level" + std::to_string(level); }

// Gives null for a null object or an index past the last child, so lookups can be chained, as in
// Child(Flag(button), 0), without tests in between.
Transform* Child(GameObject* go, size_t index) {
    if (!go) return nullptr;
    const auto& c = go->transform()->children();
    return index < c.size() ? c[index] : nullptr;
}
// Accepts null, so the result of LevelButton can be passed straight in, and leaves an object alone
// when it already has the wanted state.
void SetActive(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
Image* ImageOf(GameObject* go) { return go ? go->GetComponent<Image>() : nullptr; }
}  // namespace

// Without a running engine there is no scene list to ask, and the level counts as coming soon.
bool MapSelection::IsComingSoon(int level) {
    Engine* engine = Engine::Current();
    return !engine || !engine->scenes().HasScene(LevelName(level));
}

// Parts of a button are found by child position: 0 the flag, 1 the play control, 2 the notice.
// Reordering the children in the scene would break these lookups.
GameObject* MapSelection::Flag(GameObject* button) {
    Transform* t = Child(button, 0);
    return t ? t->gameObject() : nullptr;
}
GameObject* MapSelection::PlayControl(GameObject* button) {
    Transform* t = Child(button, 1);
    return t ? t->gameObject() : nullptr;
}

void MapSelection::ShowFlag(GameObject* button, bool on) { SetActive(Flag(button), on); }

// With `on` true, either the play control or the notice is shown, depending on whether the level's
// scene exists; with `on` false both are hidden.
void MapSelection::ShowPlay(GameObject* button, bool on) {
    if (!button) return;
    // Child 2 of a level button: the notice of a level still being built.
    Transform* soon = Child(button, 2);
    // The rfind call at position 0 is a prefix test: "Level7" yields 7 from its sixth character
    // on, while "Endless" fails the test and is never pending.
    const bool pending = button->name().rfind("Level", 0) == 0 && IsComingSoon(std::atoi(button->name().c_str() + 5));
    SetActive(PlayControl(button), on && !pending);
    if (soon) SetActive(soon->gameObject(), on && pending);
}

// A linear search by object name that skips references whose object is gone. Callers must expect
// null, since a level number may have no button.
GameObject* MapSelection::LevelButton(const std::string& name) const {
    for (const Ref<GameObject>& r : levels)
        if (GameObject* go = r.Get(); go && go->name() == name) return go;
    return nullptr;
}
GameObject* MapSelection::LevelButton(int level) const { return LevelButton(LevelName(level)); }

// Reads the state back from what the button displays, not from UserData, so it also shows what the
// unlock animation has changed so far. Red flag plus play is Completed, neither flag nor play is
// Locked, a flag without play is NextBoss, and the rest is Open.
LevelMapReport::ButtonState MapSelection::StateOf(GameObject* button) const {
    if (!button || !button->activeInHierarchy()) return ButtonState::Hidden;
    GameObject* flag = Flag(button);
    const bool flagShown = flag && flag->activeSelf();
    Transform* soon = Child(button, 2);
    const bool playable = (PlayControl(button) && PlayControl(button)->activeSelf()) || (soon && soon->gameObject()->activeSelf());
    const Image* image = ImageOf(flag);
    // A flag is recognised as red by its sprite path, the same two paths SetCompleted and
    // UnlockStep2 assign.
    const bool red = flagShown && image && (image->spritePath() == redFlag || image->spritePath() == redFlagBig);
    if (red && playable) return ButtonState::Completed;
    if (!flagShown && !playable) return ButtonState::Locked;
    if (!playable) return ButtonState::NextBoss;
    return ButtonState::Open;
}

LevelMapReport::Status MapSelection::ReportMap() const {
    Status s;
    for (const Ref<GameObject>& r : levels)
        if (GameObject* b = r.Get()) s.buttons.push_back({b->name(), StateOf(b)});
    if (GameObject* ring = RingButton()) s.ringOn = ring->name();
    return s;
}

// The ring's parent is the answer, because MoveRing attaches the ring to the button it marks.
GameObject* MapSelection::RingButton() const {
    GameObject* ring = activeFx.Get();
    if (!ring || !ring->activeSelf()) return nullptr;
    Transform* parent = ring->transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

void MapSelection::Start() {
    Time::SetTargetFrameRate(60);
    PrefabsManager* prefabs = PrefabsManager::Instance();
    // The prefabs are fetched before LayoutMap, which may already need the ring's one through
    // MoveRing.
    activeLevelFXPref = prefabs->GetPrefabs("Circle");
    flagBlurFX = prefabs->GetPrefabs("FlagBlur");
    flagDustFx = prefabs->GetPrefabs("FX_Dust_Flag");
    flagBlurBigFx = prefabs->GetPrefabs("FlagBlurBig");
    flagEnableBoss = prefabs->GetPrefabs("FX_Flag_EnableBoss");

    std::vector<GameObject*> found;
    GameObject::FindGameObjectsWithTag(Constants::LevelButtonTag, found);
    levels.assign(found.begin(), found.end());
    // Rest heights are recorded before any flag is lifted, so DropFlag knows where to land. Level
    // n uses slot n - 1, and a level without a flag keeps 0. `levels` must be filled first, as
    // LevelButton searches it.
    flagHome_.assign(size_t(kLevels), 0.f);
    for (int n = 1; n <= kLevels; ++n)
        if (GameObject* flag = Flag(LevelButton(n))) flagHome_[size_t(n - 1)] = flag->transform()->localPosition().y;

    // The layout comes first because the unlock animation builds on it: UnlockAfterBoss hides
    // buttons that LayoutMap has just shown and brings them back one at a time.
    LayoutMap();
    StartUnlockAnimation();
    SetToggleFaces();
    PopupManager::Instance()->Init();
    Purchaser::Instance();  // the store starts itself once it is awake
    FillCaptions();
}

// Hides all the buttons, then switches on those the progress calls for, so it can be run again
// without leftovers from an earlier layout. Later passes override earlier ones, which makes their
// order matter.
void MapSelection::LayoutMap() {
    UserData* user = UserData::Instance();
    // The stored level is not trusted: out of range it is brought back into range.
    user->lastedLevel = std::clamp(user->lastedLevel, 0, kLevels + 1);
    // One past the last level is allowed: with lastedLevel at kLevels + 1 the final loop marks
    // levels 1 to kLevels as completed.
    user->currentLevel = std::clamp(user->currentLevel, 0, kLevels + 1);
    const int lasted = user->lastedLevel, current = user->currentLevel;

    for (const Ref<GameObject>& r : levels) SetActive(r.Get(), false);
    GameObject* currentButton = nullptr;
    // With no progress yet, level 1 alone is shown, playable and marked by the ring.
    if (lasted == 0) {
        currentButton = LevelButton(1);
        SetActive(currentButton, true);
        ShowPlay(currentButton, true);
    } else {
        const auto& bosses = Constants::BossLevels;
        for (const Ref<GameObject>& r : levels) {
            GameObject* button = r.Get();
            if (!button) continue;
            if (IsBoss(current) && button->name() == LevelName(current)) {
                SetActive(button, true);
                SetPortrait(button, current);
                ShowPlay(button, true);
            }
            for (size_t k = 0; k < bosses.size(); ++k) {
                const int boss = bosses[k], before = k == 0 ? 0 : bosses[k - 1];
                // Were the bosses at 5 and 10, progress 3 would show boss 5 and locked level 4 but
                // not boss 10 (3 > 5 fails). Progress 6 would show boss 10 and locked levels 7 to
                // 9.
                const bool ahead = k == 0 ? lasted <= boss - 1 : lasted > before;
                if (ahead) {
                    if (GameObject* b = LevelButton(boss)) {
                        SetActive(b, true);
                        ShowPlay(b, false);
                    }
                    for (int a = lasted + 1; a < boss; ++a)
                        if (GameObject* l = LevelButton(a)) {
                            SetActive(l, true);
                            ShowFlag(l, false);
                            ShowPlay(l, false);
                        }
                }
            }
            // The endless mode appears once progress is beyond the first boss; standing on that
            // boss is not enough.
            if (lasted > bosses[0]) SetActive(LevelButton("Endless"), true);
            for (int boss : bosses)
                if (lasted == boss && button->name() == LevelName(boss)) {
                    SetActive(button, true);
                    SetPortrait(button, boss);
                    ShowPlay(button, true);
                }
        }
        // This pass has to come last. The `ahead` test above also holds for later bosses already
        // reached or beaten and hides their play control, which SetCompleted and ShowPlay restore
        // here.
        for (int a = 1; a <= lasted; ++a) {
            GameObject* button = LevelButton(a);
            if (!button) continue;
            SetActive(button, true);
            if (a == current) currentButton = button;
            if (a < lasted) SetCompleted(button, a);
            else ShowPlay(button, true);  // the open frontier keeps the flag it has in the scene
        }
    }
    // No button is found when currentLevel lies outside 1 to lastedLevel or has no button; an
    // existing ring is then hidden instead of staying on its old place.
    if (currentButton) MoveRing(currentButton);
    else if (GameObject* ring = activeFx.Get()) SetActive(ring, false);
}

void MapSelection::SetCompleted(GameObject* button, int level) {
    ShowFlag(button, true);
    // The red sprite is what lets StateOf report the level as Completed; bosses get the big
    // variant.
    if (Image* flag = ImageOf(Flag(button))) flag->SetSprite(IsBoss(level) ? redFlagBig : redFlag);
    if (IsBoss(level)) SetPortrait(button, level);
    ShowPlay(button, true);
}

// Does nothing for an ordinary level or a flag without a child. The boss position indexes
// imageBosses directly, so BossLevels must not hold more entries than that array.
void MapSelection::SetPortrait(GameObject* button, int level) {
    const int k = BossIndex(level);
    Transform* portrait = Child(Flag(button), 0);
    if (k < 0 || !portrait) return;
    if (Image* image = ImageOf(portrait->gameObject())) image->SetSprite(imageBosses[size_t(k)]);
}

// One ring is created on first use and then handed from button to button. Without a ring and
// without its prefab the call has no effect.
void MapSelection::MoveRing(GameObject* button) {
    if (!button) return;
    GameObject* ring = activeFx.Get();
    if (!ring) {
        if (!activeLevelFXPref) return;
        ring = Instantiate(*activeLevelFXPref, button->transform());
        activeFx = ring;
    }
    // The keyboard's focus starts on the level the ring marks.
    if (Transform* old = ring->transform()->parent())
        if (::Button* play = old->gameObject()->GetComponentInChildren<::Button>()) play->focusPriority = 0;
    // Set after the old parent's priority is cleared: when the ring is new or stays on the same
    // button, both lines touch the same Button and it must end at 1.
    if (::Button* play = button->GetComponentInChildren<::Button>()) play->focusPriority = 1;
    ring->transform()->SetParent(button->transform(), false);
    ring->transform()->SetLocalPosition(Vec3::Zero());
    ring->transform()->SetAsLastSibling();  // the button's own children keep their places
    SetActive(ring, true);
}

// Places the new object at the centre of `at`, converted from its own space to the screen and from
// there to the layer's space, since the two may have different parents.
GameObject* MapSelection::Effect(const Prefab* prefab, GameObject* at, float belowUnits, Transform* layer) {
    if (!prefab || !at) return nullptr;
    if (!layer) layer = at->transform()->parent();
    // Through the screen: UI objects are placed by their anchors, not by their transforms alone.
    RectTransform* from = at->GetComponent<RectTransform>();
    RectTransform* to = layer ? layer->gameObject()->GetComponent<RectTransform>() : nullptr;
    Vec2 p{};
    // Before both rectangles are laid out there is no usable position, and the effect starts from
    // the layer's origin.
    if (from && to && from->laidOut() && to->laidOut()) {
        const RectTransform::Rect& r = from->rect();
        p = to->ScreenToLocal(from->LocalToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f}));
    }
    // The offset comes in world units: 0.8 for the dust becomes 0.8 * 57.6 = 46.08 canvas units
    // down.
    p.y -= belowUnits * kUnit;
    GameObject* fxObject = Instantiate(*prefab, layer);
    fxObject->transform()->SetLocalPosition(Vec3{p.x, p.y, 0});
    return fxObject;
}

void MapSelection::DustUnder(GameObject* button) {
    if (GameObject* dust = Effect(flagDustFx, Flag(button), kDustBelow, effectLayer.Get())) {
        Ref<GameObject> d = dust;
        // The callback holds a Ref, so dust that was destroyed earlier, for instance with its
        // layer, is skipped.
        Tween::DelayedCall(kDustSeconds, [d] { if (d) Destroy(d.Get()); }, true).SetTarget(dust);
    }
}

TweenHandle MapSelection::DropFlag(GameObject* button, std::function<void()> landed) {
    GameObject* flag = Flag(button);
    if (!flag) {
        // Without a flag there is nothing to wait for, so `landed` runs at once and the caller's
        // follow-up, such as moving the ring, still happens.
        if (landed) landed();
        return {};
    }
    const int level = std::atoi(button->name().c_str() + 5);
    // Lands at the recorded height, not the present one, so a drop begun while the flag is still
    // lifted does not end too high. A button name that gives no valid level falls back to the
    // present height.
    const float home = level >= 1 && level <= kLevels ? flagHome_[size_t(level - 1)] : flag->transform()->localPosition().y;
    Vec3 p = flag->transform()->localPosition();
    // Lifted by 0.5 * 57.6 = 28.8 canvas units.
    p.y = home + kFlagLift * kUnit;
    flag->transform()->SetLocalPosition(p);
    // Shown after it has been lifted, so it is not seen at rest before it falls.
    SetActive(flag, true);
    return Tween::LocalMoveY(flag->transform(), home, kFlagDropSeconds)
        .SetEase(Ease::OutSine)
        .SetUpdate(true)
        .OnComplete(std::move(landed));
}

// First step of the chain: captures the won level now, because NextLevel advances the progress
// later, and hands it through the following steps.
void MapSelection::StartUnlockAnimation() {
    UserData* user = UserData::Instance();
    if (!user->isRecentWin) return;
    const int won = user->currentLevel;
    // Raised at once, well before the popup opens, so that OpenUpgrade, OpenSkin, MainMenu and the
    // back button are held off during the animation.
    if (won == kSkinUnlockLevel) isUnlockSkin = true;
    Ref<MapSelection> self = this;
    loadNewLevel = Tween::DelayedCall(kRedFlagDelay, [self, won] {
        if (MapSelection* m = self.Get()) m->UnlockStep2(won);
    }, true).SetTarget(gameObject());
}

// Turns the won level's flag red with a glow, then chooses the next step by whether that level was
// a boss.
void MapSelection::UnlockStep2(int won) {
    GameObject* button = LevelButton(won);
    SetActive(button, true);
    if (GameObject* flag = Flag(button)) {
        SetActive(flag, true);
        if (Image* image = ImageOf(flag)) image->SetSprite(IsBoss(won) ? redFlagBig : redFlag);
        if (IsBoss(won)) SetPortrait(button, won);
        // The glow sits behind the buttons, where the flag stands.
        if (GameObject* glow = Effect(IsBoss(won) ? flagBlurBigFx : flagBlurFX, flag, 0, glowLayer.Get())) {
            Ref<GameObject> g = glow;
            Tween::PunchScale(glow->transform(), {kGlowPunch, kGlowPunch, 0}, kGlowSeconds, 0, 0).SetUpdate(true);
            if (Graphic* graphic = glow->GetComponent<Graphic>())
                graphic->DoFade(0, kGlowFadeSeconds).SetDelay(kGlowFadeDelay).SetUpdate(true);
            // The fade waits 0.5 s and lasts 0.5 s, so the glow is transparent just as this 1 s
            // delay removes it.
            Tween::DelayedCall(kGlowSeconds, [g] { if (g) Destroy(g.Get()); }, true).SetTarget(glow);
        }
    }
    SoundManager::Instance()->PlaySound(SoundID::CollectPower);
    Ref<MapSelection> self = this;
    // Runs 3.5 s after StartUnlockAnimation: 1.5 s to the red flag and 2 s more.
    loadNewLevel = Tween::DelayedCall(kNextStepDelay, [self, won] {
        if (MapSelection* m = self.Get()) IsBoss(won) ? m->UnlockAfterBoss(won) : m->UnlockStep3(won);
    }, true).SetTarget(gameObject());
}

// Opens the level after an ordinary win. It goes on only if NextLevel leaves the current and the
// newest level equal; otherwise there is no new button to reveal.
void MapSelection::UnlockStep3(int won) {
    UserData* user = UserData::Instance();
    user->NextLevel();
    if (user->currentLevel != user->lastedLevel) {
        user->isRecentWin = false;  // nothing more to show; the map must not stay locked
        return;
    }
    const int next = won + 1;
    GameObject* button = LevelButton(next);
    SetActive(button, true);
    Ref<MapSelection> self = this;
    Ref<GameObject> b = button;
    SoundManager* sound = SoundManager::Instance();
    // A boss keeps its flag in place: the burst comes first, the portrait after 0.5 s, the ring
    // and the play control after 1 s.
    if (IsBoss(next)) {
        Effect(flagEnableBoss, Flag(button), kBurstBelow, effectLayer.Get());
        sound->PlaySound(SoundID::BuddhaPrepaid);
        Tween::DelayedCall(kPortraitDelay, [self, b, next] {
            if (MapSelection* m = self.Get()) m->SetPortrait(b.Get(), next);
        }, true).SetTarget(gameObject());
        Tween::DelayedCall(kBossRingDelay, [self, b] {
            MapSelection* m = self.Get();
            if (!m || !b) return;
            m->MoveRing(b.Get());
            ShowPlay(b.Get(), true);
        }, true).SetTarget(gameObject());
    } else if (button) {
        // An ordinary level becomes playable at once but loses its flag until the drop. The punch
        // takes 0.5 s and the wait 0.3 s, so the flag falls at 0.8 s and the ring arrives at 0.9
        // s.
        ShowFlag(button, false);
        ShowPlay(button, true);
        Tween::PunchScale(button->transform(), {kButtonPunch, kButtonPunch, 0}, kButtonPunchSeconds, 0, 1).SetUpdate(true);
        Tween::DelayedCall(kButtonPunchSeconds + kFlagWait, [self, b] {
            MapSelection* m = self.Get();
            if (!m || !b) return;
            SoundManager::Instance()->PlaySound(SoundID::Whoosh1);
            m->DropFlag(b.Get(), [self, b] {
                MapSelection* mm = self.Get();
                if (!mm || !b) return;
                mm->MoveRing(b.Get());
                mm->DustUnder(b.Get());
            }).SetTarget(b.Get());
        }, true).SetTarget(gameObject());
    }
    // Cleared while the tweens above still run, so the player can start a level without waiting
    // for the flag to land.
    user->isRecentWin = false;
    if (isUnlockSkin) {
        Log::Info("is unlock skin");
        // isUnlockSkin stays set until this callback runs, which keeps the other popups and the
        // way to the menu closed meanwhile.
        PopupManager::Instance()->OpenUnlockSkinPopup([self] {
            PopupManager::Instance()->OpenChangeSkinPopup(true);
            if (MapSelection* m = self.Get()) m->isUnlockSkin = false;
        });
    }
}

// Reveals the stretch from the level after the beaten boss up to the next boss, one button at a
// time, and then opens the first of them.
void MapSelection::UnlockAfterBoss(int won) {
    UserData* user = UserData::Instance();
    const int k = BossIndex(won);
    user->NextLevel();
    if (user->currentLevel != user->lastedLevel) {
        user->isRecentWin = false;
        return;
    }
    const auto& bosses = Constants::BossLevels;
    // After the last boss there is no further stretch; the win is marked as shown so that levels
    // can be started again.
    if (k + 1 >= int(bosses.size())) {
        user->isRecentWin = false;
        return;
    }
    const int nextBoss = bosses[size_t(k + 1)];
    SoundManager::Instance()->PlaySound(SoundID::Whoosh1);
    Ref<MapSelection> self = this;
    Sequence seq = Tween::NewSequence();
    seq.SetUpdate(true).SetTarget(gameObject());
    float pause = kFirstPause;
    for (int p = won + 1; p <= nextBoss; ++p) {
        GameObject* button = LevelButton(p);
        if (!button) continue;
        ShowFlag(button, false);
        ShowPlay(button, false);
        // The flag and play control are switched off as well, so a button comes back bare when its
        // turn arrives.
        SetActive(button, false);  // each one appears in its turn
        Ref<GameObject> b = button;
        seq.AppendCallback([b] {
            SetActive(b.Get(), true);
            SoundManager::Instance()->PlaySound(SoundID::MineExplose);
        });
        seq.Append(Tween::PunchScale(button->transform(), {kButtonPunch, kButtonPunch, 0}, kButtonPunchSeconds, 0, 1));
        if (p == nextBoss) {
            seq.AppendInterval(kBossFlagPause);
            seq.AppendCallback([self, b] {
                MapSelection* m = self.Get();
                if (!m || !b) return;
                SoundManager::Instance()->PlaySound(SoundID::Whoosh1);
                // The drop is a tween of its own, started from the callback; the sequence does not
                // wait for it.
                m->DropFlag(b.Get(), [self, b] {
                    if (MapSelection* mm = self.Get(); mm && b) mm->DustUnder(b.Get());
                }).SetTarget(b.Get());
            });
        }
        seq.AppendInterval(pause);
        // The gaps grow with each button found: 0.1 s, 0.25 s, 0.4 s and so on, so the reveal
        // slows down.
        pause += kPauseGrowth;
    }
    Ref<GameObject> first = LevelButton(won + 1);
    // Play, flag and ring reach the first new level once the whole stretch is visible, with the
    // ring moving when the flag lands.
    seq.OnComplete([self, first] {
        MapSelection* m = self.Get();
        if (!m || !first) return;
        ShowPlay(first.Get(), true);
        SoundManager::Instance()->PlaySound(SoundID::CollectHP);
        m->DropFlag(first.Get(), [self, first] {
            MapSelection* mm = self.Get();
            if (!mm || !first) return;
            mm->MoveRing(first.Get());
            mm->DustUnder(first.Get());
        }).SetTarget(first.Get());
    });
    user->isRecentWin = false;
}

void MapSelection::Update() {
    const int32_t balance = CoinManager::Instance()->currentCoin;
    // The text is rewritten on a change of balance only. shownCoin_ starts at -1, so a balance of
    // 0 is written the first time too.
    if (Text* t = coinText.Get(); t && balance != shownCoin_) {
        shownCoin_ = balance;
        t->SetText(LanguageController::GetRightText(std::to_string(balance)));
    }
    if (GameObject* upgrade = buttonUpgrade.Get()) {
        const bool affordable = balance >= ZorvanUpgrade::GetCurrentLevelCost(TypeUpgrade::HP) ||
                                balance >= ZorvanUpgrade::GetCurrentLevelCost(TypeUpgrade::Energy);
        // badgeKnown_ forces the first write, because the badge's state in the scene need not
        // match the initial badgeShown_.
        if (!badgeKnown_ || affordable != badgeShown_) {
            badgeKnown_ = true;
            badgeShown_ = affordable;
            if (Transform* badge = Child(upgrade, 0)) SetActive(badge->gameObject(), affordable);
        }
    }
    // Back leaves the map only with no popup step open, no skin unlock due and no scene change
    // begun; isClicked then stops a second press from loading again.
    if (VirtualButtons::BackPressedThisFrame() && Popup::currentStep == 0 && !isUnlockSkin && !isClicked) {
        isClicked = true;
        FadePanel::Instance()->LoadLevel("Menu");
    }
}

// Shared start of leaving for a level or the endless mode. It raises isClicked first, so a caller
// that ends up loading nothing must lower it again, as PlayLevel does.
void MapSelection::BeginLeaving() {
    isClicked = true;
    loadNewLevel.Complete();
    SoundManager::Instance()->PlaySound(SoundID::ButtonOpen);
}

void MapSelection::PlayLevel() {
    UserData* user = UserData::Instance();
    if (user->isRecentWin || isClicked) return;
    BeginLeaving();
    // The pressed level is not passed in: it is the parent of the object selected in the event
    // system, so the play control must be a direct child of the level button.
    EventSystem* events = EventSystem::current();
    GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    Transform* parent = selected ? selected->transform()->parent() : nullptr;
    if (!parent || parent->gameObject()->name().find("Level") == std::string::npos) {
        isClicked = false;  // nothing started: the map stays usable
        return;
    }
    const std::string& name = parent->gameObject()->name();
    const std::string tail = name.size() > 5 ? name.substr(5) : std::string();
    char* end = nullptr;
    const long number = std::strtol(tail.c_str(), &end, 10);
    // The whole tail must be a number other than 0: "Level12" sets currentLevel to 12, while a
    // tail such as "3b" stops before its end and leaves currentLevel unchanged.
    if (!tail.empty() && end && *end == '\0' && number != 0) user->currentLevel = int32_t(number);
    if (!Engine::Current()->scenes().HasScene(name)) {
        isClicked = false;
        OpenComingSoon();
        return;
    }
    FadePanel::Instance()->LoadLevel(name);
}

void MapSelection::PlayEndless() {
    UserData* user = UserData::Instance();
    if (user->isRecentWin || isClicked) return;
    BeginLeaving();
    user->currentLevel = kEndlessLevel;
    FadePanel::Instance()->LoadLevel("Endless");
}

void MapSelection::AddCoin() { PopupManager::Instance()->OpenAddCoinPopup(); }

void MapSelection::ToggleMusic() {
    SoundManager* s = SoundManager::Instance();
    s->SetMusicEnable(!s->isMusicEnabled);
    SetToggleFaces();
}

void MapSelection::ToggleFX() {
    SoundManager* s = SoundManager::Instance();
    s->SetFXEnable(!s->isSoundEnabled);
    SetToggleFaces();
}

// Reads the switches back from SoundManager, so the same method serves the first display in Start
// and each toggle.
void MapSelection::SetToggleFaces() {
    SoundManager* s = SoundManager::Instance();
    if (Image* m = music.Get()) m->SetSprite(s->isMusicEnabled ? soundOn : soundOff);
    if (Image* f = fx.Get()) f->SetSprite(s->isSoundEnabled ? fxOn : fxOff);
}

void MapSelection::OpenUpgrade() {
    if (!isUnlockSkin) PopupManager::Instance()->OpenPopupUpgrade();
}

void MapSelection::OpenSkin() {
    if (!isUnlockSkin) PopupManager::Instance()->OpenChangeSkinPopup(false);
}

void MapSelection::MainMenu() {
    if (isUnlockSkin || isClicked) return;
    // Set before the advert opens, so another press during it cannot ask for a second one or start
    // a level.
    isClicked = true;
    SoundManager::Instance()->PlaySound(SoundID::ButtonOpen);
    Ref<MapSelection> self = this;
    AdsManager::Instance()->ShowInterstitial([self] {
        if (!self) return;
        // The delay is tied to this map, and nothing is scheduled if the map is gone when the
        // advert's callback arrives.
        Tween::DelayedCall(kMenuDelay, [] { FadePanel::Instance()->LoadLevel("Menu"); }, true).SetTarget(self.Get());
    });
}

void MapSelection::OpenComingSoon() { PopupManager::Instance()->OpenMessagePopup(LanguageController::ComingSoonText()); }
void MapSelection::ShowLeaderboard() { MyLeaderBoard::ShowLeaderboard(); }

void MapSelection::TopLeft() { HiddenTap(kTopLeft); }
void MapSelection::TopRight() { HiddenTap(kTopRight); }
void MapSelection::BotLeft() { HiddenTap(kBotLeft); }
void MapSelection::BotRight() { HiddenTap(kBotRight); }

void MapSelection::HiddenTap(int corner) {
    // Indexed by the Corner values, so this order has to match the enum.
    int32_t* counters[4] = {&topLeft, &topRight, &botLeft, &botRight};
    // Each accepted tap adds one to one counter, so the sum is the position in the sequence. After
    // top left twice and top right once it is 3, and the next corner expected is top right.
    const int done = topLeft + topRight + botLeft + botRight;
    if (done < 8 && kHiddenSequence[done] == corner) {
        ++*counters[corner];
        if (done + 1 < 8) return;
        topLeft = topRight = botLeft = botRight = 0;
        PopupManager::Instance()->OpenMessagePopup(LanguageController::UnlockAllText());
        PlayerPrefs::SetInt("LastestLevel", kLevels);
        PlayerPrefs::Save();
        // Both the stored and the live progress are raised. The layout is not rebuilt here, so the
        // buttons follow when LayoutMap next runs.
        UserData::Instance()->lastedLevel = kLevels;
        return;
    }
    // A wrong corner restarts the sequence, but a tap on the first corner counts as its new first
    // step: a third top left in a row leaves that counter at 1, not 0.
    for (int i = 0; i < 4; ++i)
        if (i != corner) *counters[i] = 0;
    *counters[corner] = kHiddenSequence[0] == corner ? 1 : 0;
}

void MapSelection::FillCaptions() {
    if (Text* t = selectLevelText.Get()) t->SetText(LanguageController::SelectLevel());
    if (Text* t = upgradeButtonText.Get()) t->SetText(LanguageController::UpgradeText());
    if (!Setting::isIran) return;
    std::vector<Text*> texts;
    // Starts from the root of the hierarchy, so texts outside this component's own branch get the
    // Persian font as well.
    transform()->root()->gameObject()->GetComponentsInChildren(texts, true);
    for (Text* t : texts) t->SetFont(LanguageController::PersianFontFor(t->font()));  // bold stays bold
}
