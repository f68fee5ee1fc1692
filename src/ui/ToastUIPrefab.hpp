#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Prefab.hpp"

class CanvasGroup;
class Image;
class Text;

enum class ToastColor : int32_t { Black = 0, Red = 1, Purple = 2, Magenta = 3, Blue = 4, Green = 5, Yellow = 6, Orange = 7 };
enum class ToastPosition : int32_t {
    TopLeft = 0, TopCenter = 1, TopRight = 2, MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    BottomLeft = 6, BottomCenter = 7, BottomRight = 8
};

// The toast object: a coloured strip with a message that fades in, stays and fades out, on the
// game's scaled clock. It never blocks input.
class ToastUIPrefab : public Component {
public:
    Ref<CanvasGroup> uiCanvasGroup;
    Ref<Image> uiImage;
    Ref<Text> uiText;
    std::vector<Color> colors;  // one per ToastColor
    float fadeDuration = 0.3f;
    int32_t maxTextLength = 300;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Show(const std::string& text, float duration, Color color);
    // The message in the player's language, written again if the language switches meanwhile.
    void Show(std::function<std::string()> text, float duration, Color color);
    void Dismiss();
    float opacity() const;

    static constexpr float kFadeOutFrom = 0.65f;
    // The template "ToastUIPrefab".
    static const Prefab& Template();

private:
    enum class Step { Idle, WaitFrame, FadeIn, Hold, FadeOut };
    void Begin(float duration, Color color);
    void SetOpacity(float a);
    void StartFade(float start, float end, Step step);
    Step step_ = Step::Idle;
    float duration_ = 0;
    float fadeStart_ = 0, fadeEnd_ = 0;
    double stepStartTime_ = 0;
    int64_t shownFrame_ = 0;
};

// Where the game shows toasts: one toast object, made on first use.
class ToastController {
public:
    static inline bool isLoaded = false;
    static inline Ref<ToastUIPrefab> toastUIPrefab;

    static void Show(const std::string& text, float duration = 2.f, ToastColor color = ToastColor::Black,
                     ToastPosition position = ToastPosition::BottomCenter);
    static void Show(const std::string& text, float duration, Color color,
                     ToastPosition position = ToastPosition::BottomCenter);
    static void Show(std::function<std::string()> text, float duration = 2.f, ToastColor color = ToastColor::Black);
    static void Dismiss();

    static constexpr float kDefaultSeconds = 2.f;

private:
    static ToastUIPrefab* Prepare();
};
