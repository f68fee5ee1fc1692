/*
 * Leads the player through the controls one lesson at a time. StartStep shows the instruction and
 * any button it needs, Update watches the input flags, and Passed shows the praise and schedules
 * the next lesson through Later. After the special attack the closing words are shown instead of
 * another lesson. Both the normal end and Skip finish in DoneTutorial, where done_ lets only the
 * first call through. isActive is true only while a lesson is waiting for the player, not during
 * the pauses between lessons.
 */
#include "ui/TutorialManager.hpp"

#include <SDL.h>

#include "core/FadePanel.hpp"
#include "core/Constants.hpp"
#include "core/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/DesktopBindings.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "ui/LanguageController.hpp"
#include "ui/LocalizedText.hpp"

namespace {

constexpr float kTextSize = 25.f, kPraiseSize = 35.f;
constexpr float kBlinkSeconds = 0.5f;
constexpr int kBlinkTimes = 5;

// The language is read at the moment of the call. Texts that must follow a language switch are
// therefore passed on as functions that call this again, not as finished strings.
std::string Pick(const char* english, const char* persian) {
    return Setting::isIran ? LanguageController::GetRightText(persian) : english;
}

// The keys bound to an on-screen control, as their keyboard names ("Space / Up / W").
std::string KeysFor(const char* button) {
    std::string names;
    for (const DesktopBindings::KeyBinding& k : DesktopBindings::Keys()) {
        // The null test must come first, since a std::string cannot be made from a null pointer.
        // Building a string also compares the characters and not the addresses.
        if (!k.button || std::string(k.button) != button) continue;
        if (!names.empty()) names += " / ";
        names += DesktopBindings::KeyName(k.scancode);
    }
    return names;
}

// On a desktop every instruction also names the keys that press what it teaches.
std::string WithKeys(std::string text, const std::string& hintEnglish, const std::string& hintPersian) {
#if defined(__ANDROID__)
    (void)hintEnglish;
    (void)hintPersian;
    return text;
#else
    // The hint is converted separately from the instruction and joined afterwards, so each Persian
    // line goes through GetRightText on its own.
    return text + "\n" + (Setting::isIran ? LanguageController::GetRightText(hintPersian) : hintEnglish);
#endif
}

void SetActive(const Ref<GameObject>& go, bool value) {
    if (GameObject* g = go.Get()) g->SetActive(value);
}

}  // namespace

std::string TutorialManager::Instruction(TutorialPhase phase) {
    // The key names are collected on every call, so an instruction built after a rebinding names
    // the new keys.
    const std::string lr = KeysFor("left") + "  |  " + KeysFor("right");
    const std::string jumpKeys = KeysFor("jump"), attackKeys = KeysFor("attack"), skillKeys = KeysFor("skill");
    switch (phase) {
        case TutorialPhase::LeftRightControl:
            return WithKeys(Pick("Let's try to run forward and back.", "بیا جلو و عقب بدویم."), "(" + lr + ")",
                            "(" + lr + ")");
        case TutorialPhase::DashControl:
            return WithKeys(Pick("Quick double tap on Left or Right to Dash!", "برای جهش، دو بار سریع چپ یا راست را بزن!"),
                            "(" + lr + ", twice)", "(" + lr + "، دو بار)");
        case TutorialPhase::JumpControl:
            return WithKeys(Pick("Let's Jump!", "بپر!"), "Press " + jumpKeys + " to jump", "برای پریدن " + jumpKeys + " را بزن");
        case TutorialPhase::DoubleJumpControl:
            return WithKeys(Pick("You can jump higher by tap on button 2 times!", "با دو بار زدن دکمه بلندتر می‌پری!"),
                            "Press " + jumpKeys + " twice", "دو بار " + jumpKeys + " را بزن");
        case TutorialPhase::NormalAttackControl:
            return WithKeys(Pick("Quickly tap Attack button 3 times to make a combo!",
                                 "برای ضربه‌های پیاپی، دکمه حمله را سه بار سریع بزن!"),
                            "Press " + attackKeys + " three times", "سه بار " + attackKeys + " را بزن");
        case TutorialPhase::SpecialAttackControl:
            return WithKeys(Pick("Massive Attack can make more damage.", "حمله ویژه آسیب بیشتری می‌زند."),
                            "Press " + skillKeys, skillKeys + " را بزن");
        case TutorialPhase::LastStep:
            return Setting::isIran ? LanguageController::GetRightText("مهارت‌های دیگری هم هست!") + "\n" +
                                         LanguageController::GetRightText("در نبرد کشفشان کن")
                                   : "There are many other skills!\nFigure it out in fighting";
        case TutorialPhase::Starting: break;
    }
    return "";
}

std::string TutorialManager::Praise(TutorialPhase phase) {
    switch (phase) {
        case TutorialPhase::LeftRightControl: return Pick("Nice!", "آفرین!");
        case TutorialPhase::DashControl: return Pick("Good!", "خوب!");
        case TutorialPhase::JumpControl: return Pick("Great!", "عالی!");
        case TutorialPhase::DoubleJumpControl: return Pick("Very Good!", "خیلی خوب!");
        case TutorialPhase::NormalAttackControl: return Pick("So Amazing!!!", "فوق‌العاده!!!");
        case TutorialPhase::SpecialAttackControl: return Pick("Excellent", "بی‌نظیر");
        default: return "";
    }
}

TutorialManager* TutorialManager::Running() {
    // Null unless the tutorial flag is set and a manager exists. Both IsActive tests come before
    // the matching Instance call.
    if (!UserData::IsActive() || !UserData::Instance()->isTutorial || !IsActive()) return nullptr;
    return Instance();
}

std::string TutorialManager::SkipCaption() { return Pick("SKIP", "رد شدن"); }

void TutorialManager::Start() {
    // Every control starts hidden; StartStep brings each one back when its lesson begins.
    for (const Ref<GameObject>* b : {&leftBtn, &rightBtn, &jump, &attack, &special}) SetActive(*b, false);
    Later(kFirstStepDelay, &TutorialManager::StartNextStep);
}

void TutorialManager::OnDestroy() {
    // Leaving the tutorial any other way (home from the pause popup) stops the reporting.
    if (!done_ && UserData::IsActive()) UserData::Instance()->isTutorial = false;
}

void TutorialManager::Later(float seconds, void (TutorialManager::*step)()) {
    // The manager may be gone when the delay ends, for instance after leaving the scene, so the
    // step runs only if the Ref still finds it.
    Ref<TutorialManager> self = this;
    Tween::DelayedCall(seconds, [self, step] {
        if (TutorialManager* t = self.Get()) (t->*step)();
    }, true).SetTarget(this);
}

void TutorialManager::StartNextStep() {
    if (done_) return;
    // Lessons follow the numeric order of TutorialPhase, so the teaching phases must stay
    // consecutive. The special attack is the last one started here; what follows it is scheduled
    // by Passed.
    const auto next = static_cast<TutorialPhase>(static_cast<int32_t>(tutorialPhase) + 1);
    if (next > TutorialPhase::SpecialAttackControl) return;
    StartStep(next);
}

// Dash and double jump have no case of their own, because they use the buttons that the running
// and jumping lessons reveal.
void TutorialManager::StartStep(TutorialPhase phase) {
    tutorialPhase = phase;
    switch (phase) {
        case TutorialPhase::LeftRightControl:
            SetActive(leftBtn, true);
            SetActive(rightBtn, true);
            break;
        case TutorialPhase::JumpControl: Blink(jump.Get()); break;
        case TutorialPhase::NormalAttackControl: Blink(attack.Get()); break;
        case TutorialPhase::SpecialAttackControl: Blink(special.Get()); break;
        default: break;
    }
    // The phase is captured by value, so the bound text stays with this lesson even after
    // tutorialPhase moves on.
    ShowTextEffect([phase] { return Instruction(phase); });
    // From here on Update accepts the player's input for this lesson.
    isActive = true;
}

void TutorialManager::Update() {
    if (!isActive) {
        // What is done during a praise pause does not count for the next step.
        isPressDash = isPressJump = isDoubleJump = isPressNormalAttack = false;
    }
    bool passed = false;
    switch (tutorialPhase) {
        case TutorialPhase::LeftRightControl: passed = isActive && isPressLeft && isPressRight; break;
        case TutorialPhase::DashControl: passed = isActive && isPressDash; break;
        case TutorialPhase::JumpControl: passed = isActive && isPressJump; break;
        case TutorialPhase::DoubleJumpControl: passed = isActive && isDoubleJump; break;
        case TutorialPhase::NormalAttackControl: passed = isActive && isPressNormalAttack; break;
        // This lesson does not look at isActive. It still cannot pass twice, because Passed moves
        // the phase to LastStep at once.
        case TutorialPhase::SpecialAttackControl: passed = isUsingSpecial; break;
        default: break;
    }
    if (passed) Passed();
}

void TutorialManager::Passed() {
    // The phase is copied because the lines below may change it to LastStep, which has no praise,
    // while the text can still be asked for again.
    ShowTextDoneEffect([phase = tutorialPhase] { return Praise(phase); });
    if (tutorialPhase == TutorialPhase::SpecialAttackControl) {
        tutorialPhase = TutorialPhase::LastStep;
        isActive = false;
        Later(kNextStepDelay, &TutorialManager::ShowLastWords);
        return;
    }
    // The phase stays the same during the praise, so clearing isActive is what stops Update from
    // passing this lesson again on the next frame.
    isActive = false;
    Later(kNextStepDelay, &TutorialManager::StartNextStep);
}

void TutorialManager::ShowLastWords() {
    ShowTextEffect([] { return Instruction(TutorialPhase::LastStep); });
    Later(kEndDelay, &TutorialManager::EndUnlessSkipped);
}

// After a skip the level change is already under way, so the delayed ending has nothing left to
// do.
void TutorialManager::EndUnlessSkipped() {
    if (!isSkip) DoneTutorial();
}

// Shows the button and flashes the Image on its first child to draw the eye. A button without such
// an image is still shown, only without flashing.
void TutorialManager::Blink(GameObject* button) {
    if (!button) return;
    button->SetActive(true);
    Transform* first = button->transform()->childCount() > 0 ? button->transform()->GetChild(0) : nullptr;
    Image* image = first ? first->gameObject()->GetComponent<Image>() : nullptr;
    if (!image) return;
    Ref<Image> ref = image;
    // The image can disappear while the tween runs; then reading gives fully opaque and writing
    // does nothing.
    auto get = [ref] { return ref ? ref->color().a : 1.f; };
    auto set = [ref](float a) {
        if (ref) ref->SetAlpha(a);
    };
    Sequence s = Tween::NewSequence();
    // There and back five times, then back to fully visible.
    s.Append(Tween::To(get, set, 0.f, kBlinkSeconds).SetLoops(kBlinkTimes * 2, LoopType::Yoyo));
    // The ten half-second passes take 5 s and end at the alpha they started from, which need not
    // be 1. This last half second brings the image to full opacity, 5.5 s in all.
    s.Append(Tween::To(get, set, 1.f, kBlinkSeconds));
    s.SetTarget(image).SetUpdate(true);
}

void TutorialManager::ShowTextEffect(std::function<std::string()> text) {
    Text* t = floatText.Get();
    if (!t) return;
    LocalizedText::Bind(t, std::move(text));
    t->SetFontSize(kTextSize);
    Transform* tr = t->transform();
    // The earlier scale animations have to stop before the scale is reset, or they would go on
    // overwriting it. The reset also gives the punch a clean size of 1 to return to, whatever the
    // praise left behind.
    Tween::Kill(tr);
    loopFloatText.Kill();
    tr->SetLocalScale({1, 1, 1});
    Ref<TutorialManager> self = this;
    Ref<Transform> trRef = tr;
    Tween::PunchScale(tr, Vec3{0.3f, 0.3f, 0}, 0.3f, 0, 0.f)
        .SetEase(Ease::OutSine)
        .SetUpdate(true)
        .OnComplete([self, trRef] {
            TutorialManager* me = self.Get();
            Transform* x = trRef.Get();
            if (!me || !x) return;
            // The endless pulse starts only after the punch, so the two never drive the scale
            // together. It is kept in loopFloatText because it has no end of its own and the next
            // text must be able to stop it.
            me->loopFloatText =
                Tween::Scale(x, 1.1f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
        });
}

void TutorialManager::ShowTextDoneEffect(std::function<std::string()> text) {
    Text* t = floatText.Get();
    if (!t) return;
    LocalizedText::Bind(t, std::move(text));
    Transform* tr = t->transform();
    Tween::Kill(tr);
    loopFloatText.Kill();
    // The praise starts at five times its size and slams down to normal in 0.2 s.
    tr->SetLocalScale({5, 5, 1});
    t->SetFontSize(kPraiseSize);
    Ref<Text> ref = t;
    Sequence s = Tween::NewSequence();
    s.Append(Tween::Scale(tr, 1.f, 0.2f));
    for (int i = 0; i < 8; ++i) {
        // Even turns hide the text and odd ones show it, 0.1 s apart. The count must stay even:
        // the last turn, i = 7, sets alpha 1 and leaves the text visible. The whole effect lasts
        // 0.2 + 8 x 0.1 = 1 s.
        const float alpha = i % 2 == 0 ? 0.f : 1.f;
        s.AppendCallback([ref, alpha] {
            if (ref) ref->SetAlpha(alpha);
        });
        s.AppendInterval(0.1f);
    }
    s.SetTarget(t).SetUpdate(true);
}

void TutorialManager::Skip() {
    // A second press is ignored. isSkip then tells an ending that is already scheduled to stand
    // down.
    if (isClicked) return;
    isClicked = true;
    isSkip = true;
    DoneTutorial();
}

void TutorialManager::DoneTutorial() {
    if (done_) return;
    // Set before anything else, so that a pending StartNextStep stops early and OnDestroy leaves
    // the tutorial flag to the call below.
    done_ = true;
    UserData::Instance()->SetTutorial(false);
    FadePanel::Instance()->LoadLevel("MapSelection");
}
