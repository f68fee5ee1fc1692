#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class GameObject;

// Base of every modal window. Opening zooms the "Content" panel in and fades the "BG" dimmer up;
// closing reverses both. The shared counter of open popups makes them a stack: only the top one
// hears the back key, and the scenes hear it only while no popup is open.
class Popup : public Component {
public:
    // Popups open now (raised when an opening starts, lowered when a close's fade ends).
    static inline int32_t currentStep = 0;
    // This popup's depth in the stack: the value of currentStep right after it opened.
    int32_t popupStep = 0;
    // A button handler took this opening's one close; cleared when the next opening completes.
    bool isClicked = false;
    // The opening zoom runs; the back key is ignored meanwhile.
    bool isAnimating = false;
    Ref<GameObject> bg;
    Ref<GameObject> content;

    void OpenPopupAnim(std::function<void()> done = nullptr);
    void ClosePopupAnim(std::function<void()> callback = nullptr);
    // Runs `action` when this popup is on top, not zooming in, and the back key is held.
    void CheckOnBack(const std::function<void()>& action);
    // Any popup can lead to the first offer.
    void OpenFirstOffer();

    // The close pattern: ignored while isClicked; otherwise sets it and closes with the
    // animation, then `hide` (deactivate or destroy) and `after`.
    bool CloseWithAnim(std::function<void()> after = nullptr, bool destroyObject = false);
    // Stops an opening zoom that is still running, without its completion.
    void StopOpening();
    // Gives every text below this popup (inactive ones too) the Persian font in the Persian build.
    void SwitchFontIfPersian();

    // Whether this popup is counted in currentStep right now.
    bool counted() const { return counted_; }
    // Popups that count as open, lowest first (the run report lists them).
    static void OpenPopups(std::vector<const Popup*>& out);
    static std::vector<std::string> OpenPopupNames();
    // Brings the counter back to the popups that are really open (live, active and counted).
    // Called when a scene that shows popups starts; popups that were destroyed while counted
    // already gave their count back.
    static void RecountOpenPopups();

    void OnDestroy() override;

    static constexpr float kAnimSeconds = 0.4f;   // opening and closing, real time
    static constexpr float kBgAlpha = 0.7f;       // dimmer when open
    static constexpr float kZoomFrom = 2.f;       // panel scale before opening / after closing

protected:
    // A reusable popup created active runs its opening once at creation; the manager undoes that
    // count with this.
    friend class PopupManager;
    void UndoCreationOpening();

private:
    void Uncount();
    bool counted_ = false;
    // Popups counted open, in the order they opened (reports read them every frame).
    static inline std::vector<Ref<Popup>> countedList_;
};
