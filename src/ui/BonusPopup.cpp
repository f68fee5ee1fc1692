/*
 * Builds the bonus banner and runs its round trip: enabling it slides it down, a timer then calls
 * ClosePopup, and that slides it up and deactivates it. Both slides are relative to where the
 * banner stands, so an opening counts on it resting in the hidden place that Build gave it. The
 * callbacks hold Refs rather than raw pointers, so one that outlives the banner does nothing.
 */
#include "ui/BonusPopup.hpp"

#include "core/Constants.hpp"
#include "core/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFactory.hpp"
#include "ui/LanguageController.hpp"
#include "ui/LocalizedText.hpp"
#include "ui/UiStyle.hpp"

using namespace UiStyle;

namespace {
constexpr Vec2 kSize{440, 120};
// The row inside the banner, canvas units from its ends.
constexpr float kBoltLeft = 40, kBoltSize = 78;
constexpr float kTakeRight = 24;  // the take button sits in the banner's rounded right end
constexpr float kCaptionGap = 8;
constexpr float kHiddenMargin = 8;  // px above the screen at rest
}  // namespace

void BonusPopup::OnEnable() {
    UserData* user = UserData::Instance();
    // In the tutorial or before level 5 no slide is started, and the banner stays out of sight
    // above the screen.
    if (user->isTutorial || user->currentLevel < kFirstLevel) return;
    Transform* t = transform();
    Tween::Kill(t);
    Ref<BonusPopup> self = this;
    // The top edge rests 128 units above the screen (120 of height plus 8), so moving down 144
    // leaves it 16 below the screen's top.
    const Vec3 down = t->localPosition() - Vec3{0, kSlidePixels, 0};
    Tween::LocalMove(t, down, kSlideSeconds).SetEase(Ease::OutBack).SetTarget(t).OnComplete([self] {
        if (BonusPopup* p = self.Get())
            Tween::DelayedCall(kShownSeconds, [self] {
                if (BonusPopup* b = self.Get()) b->ClosePopup();
            }, true).SetTarget(p->gameObject());
    });
}

void BonusPopup::BonusEnergy() {
    if (Setting::isIran) return;
    // Hides the banner at once; ClosePopup still follows to start the move back up.
    gameObject()->SetActive(false);
    ClosePopup();
}

void BonusPopup::ClosePopup() {
    Transform* t = transform();
    // A slide still running would pull at the same position, so it is stopped first.
    Tween::Kill(t);
    Ref<GameObject> go = gameObject();
    Tween::LocalMove(t, t->localPosition() + Vec3{0, kSlidePixels, 0}, kSlideSeconds)
        .SetEase(Ease::InBack)
        .SetTarget(t)
        .OnComplete([go] {
            if (GameObject* g = go.Get()) g->SetActive(false);
        });
}

GameObject* BonusPopup::Build(Transform* canvas) {
    // Hung by its top edge from the top centre, just out of sight until it slides down.
    RectTransform* rt = UiFactory::CreateRect("BonusPopup", canvas, {0.5f, 1}, {0, kSize.y + kHiddenMargin}, kSize);
    GameObject* root = rt->gameObject();
    auto* popup = root->AddComponent<BonusPopup>();
    Image* plate = UiFactory::CreateImage("Plate", root->transform(), {0.5f, 0.5f}, {0, 0}, kSize, Color::White(),
                                          "art/ui/hud_plate.svg");
    // The plate and the bolt are only pictures and must not catch presses.
    plate->raycastTarget = false;
    Image* bolt = UiFactory::CreateImage("Icon", root->transform(), {0, 0.5f}, {kBoltLeft, 0}, {kBoltSize, kBoltSize},
                                         Color::White(), Icon("bolt"));
    bolt->raycastTarget = false;
    Text* caption = Label("BonusText", root->transform(), {0.5f, 0.5f}, {0, 0}, kSize, "", 40, kGold);
    // Between the bolt and the button: a longer caption shrinks rather than running under them.
    caption->rectTransform()->SetStretch(kBoltLeft + kBoltSize + kCaptionGap, kTakeRight + kMinTouch + kCaptionGap, 20, 20);
    // The text keeps clear of the first 126 units on the left (40 + 78 + 8).
    caption->bestFit = true;
    caption->wrap = false;
    LocalizedText::Bind(caption, &LanguageController::BonusText);
    Button* take = RoundButton("BonusEnergyButton", root->transform(), {1, 0.5f}, {-kTakeRight, 0}, kMinTouch, Tone::Green,
                               "next");
    Ref<BonusPopup> ref = popup;
    take->onClick.AddListener([ref] {
        if (BonusPopup* p = ref.Get()) p->BonusEnergy();
    });
    // Activating the banner later runs OnEnable, which starts the slide.
    root->SetActive(false);
    return root;
}
