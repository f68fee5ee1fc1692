/*
 * Shows one short message at a time on a shared toast object. ToastController creates the object
 * when it is first needed and passes it the text and colour; Begin then restarts the cycle, and
 * Update moves it through waiting a frame, fading in, holding and fading out. The opacity lives in
 * the canvas group, and the fade reads it back from there to know when it is finished.
 */
#include "ui/ToastUIPrefab.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/text/BidiText.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "ui/LocalizedText.hpp"
#include "ui/UiTemplates.hpp"

const Prefab& ToastUIPrefab::Template() { return UiTemplates::Toast(); }

void ToastUIPrefab::Awake() { SetOpacity(0); }

void ToastUIPrefab::OnDestroy() {
    // Only the registered toast, or one destroyed when none is registered, clears the controller's
    // state. Another instance going away must not unregister the live one.
    if (ToastController::toastUIPrefab.Get() == this || !ToastController::toastUIPrefab) {
        ToastController::isLoaded = false;
        ToastController::toastUIPrefab.Reset();
    }
}

float ToastUIPrefab::opacity() const {
    const CanvasGroup* g = uiCanvasGroup.Get();
    return g ? g->alpha : 0.f;
}

void ToastUIPrefab::SetOpacity(float a) {
    if (CanvasGroup* g = uiCanvasGroup.Get()) g->alpha = a;
}

namespace {
// The limit counts letters, not bytes: a cut must never split a Persian letter.
std::string Clipped(const std::string& text, int32_t maxLength) {
    // A negative limit means no limit. UTF-8 never has fewer bytes than letters, so a text short
    // enough in bytes needs no decoding. With a limit of 300, 200 Persian letters take 400 bytes,
    // fail this test, and pass the letter count below uncut.
    if (maxLength < 0 || text.size() <= size_t(maxLength)) return text;
    const std::u32string letters = Utf8ToUtf32(text);
    if (letters.size() <= size_t(maxLength)) return text;
    return Utf32ToUtf8(letters.substr(0, size_t(maxLength))) + "...";
}
}  // namespace

void ToastUIPrefab::Show(std::function<std::string()> text, float duration, Color color) {
    // The clipping sits inside the bound function, so the text is cut afresh each time it is
    // produced, in whatever language it then has.
    if (Text* t = uiText.Get())
        LocalizedText::Bind(t, [text = std::move(text), max = maxTextLength] { return text ? Clipped(text(), max) : std::string(); });
    Begin(duration, color);
}

void ToastUIPrefab::Show(const std::string& text, float duration, Color color) {
    if (Text* t = uiText.Get()) {
        // A plain message has no other language: a later switch leaves it as it is.
        if (LocalizedText* l = t->GetComponent<LocalizedText>()) l->source = nullptr;
        t->SetText(Clipped(text, maxTextLength));
    }
    Begin(duration, color);
}

void ToastUIPrefab::Begin(float duration, Color color) {
    if (Image* i = uiImage.Get()) i->SetColor(color);
    // Hides a toast that is still showing, so the new one starts from zero. It must come before
    // step_ is set, because Dismiss puts it back to Idle.
    Dismiss();
    duration_ = duration;
    step_ = Step::WaitFrame;
    shownFrame_ = Time::frameCount();
}

void ToastUIPrefab::Dismiss() {
    step_ = Step::Idle;
    SetOpacity(0);
}

void ToastUIPrefab::StartFade(float start, float end, Step step) {
    fadeStart_ = start, fadeEnd_ = end;
    step_ = step;
    stepStartTime_ = Time::time();
    // Without a fade time the end value applies at once, and Update never divides by zero.
    if (fadeDuration <= 0) SetOpacity(end);
    else SetOpacity(start);
}

void ToastUIPrefab::Update() {
    const double now = Time::time();
    auto fade = [&]() {
        // Done once the opacity has reached its end value.
        if (fadeDuration <= 0 || opacity() == fadeEnd_) {
            SetOpacity(fadeEnd_);
            return true;
        }
        // Clamping makes the last step land exactly on the end value, which the equality test
        // relies on. With a fade of 0.3 s, 0.15 s into fading in gives u = 0.5 and opacity 0.5.
        const float u = Mathf::Clamp01(float((now - stepStartTime_) / fadeDuration));
        SetOpacity(fadeStart_ + (fadeEnd_ - fadeStart_) * u);
        return opacity() == fadeEnd_;
    };
    switch (step_) {
    case Step::Idle: return;
    case Step::WaitFrame:
        if (Time::frameCount() > shownFrame_) StartFade(0, 1, Step::FadeIn);
        return;
    case Step::FadeIn:
        if (fade()) {
            step_ = Step::Hold;
            stepStartTime_ = now;
        }
        return;
    case Step::Hold:
        // The duration counts only the hold: 2 s with 0.3 s fades is about 2.6 s on screen. The
        // opacity drops from 1 to kFadeOutFrom at once and fades from there.
        if (now - stepStartTime_ >= duration_) StartFade(kFadeOutFrom, 0, Step::FadeOut);
        return;
    case Step::FadeOut:
        if (fade()) step_ = Step::Idle;
        return;
    }
}

ToastUIPrefab* ToastController::Prepare() {
    if (isLoaded && toastUIPrefab) return toastUIPrefab.Get();
    GameObject* go = Instantiate(ToastUIPrefab::Template());
    toastUIPrefab = go->GetComponentInChildren<ToastUIPrefab>(true);
    isLoaded = static_cast<bool>(toastUIPrefab);
    return toastUIPrefab.Get();
}

void ToastController::Show(const std::string& text, float duration, ToastColor color, ToastPosition position) {
    ToastUIPrefab* toast = Prepare();
    if (!toast) return;
    // A negative value turns into a huge size_t, so this one comparison catches both ends of the
    // range; colours outside the list become black.
    const auto i = static_cast<size_t>(color);
    const Color c = i < toast->colors.size() ? toast->colors[i] : Color::Black();
    Show(text, duration, c, position);
}

// The position is accepted but the toast always shows where its template places it.
void ToastController::Show(const std::string& text, float duration, Color color, ToastPosition /*position*/) {
    if (ToastUIPrefab* toast = Prepare()) toast->Show(text, duration, color);
}

void ToastController::Show(std::function<std::string()> text, float duration, ToastColor color) {
    ToastUIPrefab* toast = Prepare();
    if (!toast) return;
    const auto i = static_cast<size_t>(color);
    toast->Show(std::move(text), duration, i < toast->colors.size() ? toast->colors[i] : Color::Black());
}

void ToastController::Dismiss() {
    // Goes straight to the reference and not through Prepare, so dismissing never creates a toast.
    if (ToastUIPrefab* toast = toastUIPrefab.Get()) toast->Dismiss();
}
