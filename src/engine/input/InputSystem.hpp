#pragma once
#include <SDL_events.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/core/EngineSystem.hpp"
#include "engine/input/DesktopBindings.hpp"
#include "engine/input/InputEvent.hpp"

struct _SDL_GameController;

// Turns the platform's events (EventHub) into Input's per-frame state and the desktop bindings'
// presses. Events pumped before a frame are applied at its very beginning, in arrival order.
class InputSystem final : public EngineSystem {
public:
    explicit InputSystem(bool gamepads);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void OnFrameBegin() override;
    DesktopBindings& bindings() { return bindings_; }

    // Queues an event for the next frame's beginning, after the platform's (replays).
    void Inject(const InputEvent& e) { injected_.push_back(e); }
    // Sees every event as it reaches the game (the recorder of --record).
    using Observer = std::function<void(const InputEvent&)>;
    void SetObserver(Observer observer) { observer_ = std::move(observer); }
    // True while events are being applied: controls pressed now come from them.
    bool applying() const { return applyingNow_; }

private:
    void Translate(const SDL_Event& e);
    void Apply(const InputEvent& e);
    static int32_t ScancodeOf(const InputEvent& e);
    static void NavigateByKey(const InputEvent& e);
    static void NavigateByPad(int button);
    void NavigateByStick(int32_t pad, int axis, float value);
    std::map<int32_t, int> navStick_;  // per pad and axis: the side pushed, 0 when centred
    int FingerIndex(SDL_FingerID id, bool create);
    void ReleaseFinger(SDL_FingerID id);

    int token_ = 0;
    bool gamepads_ = false;
    std::vector<SDL_Event> queue_;
    std::vector<SDL_Event> applying_;
    std::vector<InputEvent> injected_, injecting_;
    Observer observer_;
    bool applyingNow_ = false;
    DesktopBindings bindings_;
    std::vector<SDL_FingerID> fingers_;  // index = the finger id the game sees
    std::map<SDL_JoystickID, _SDL_GameController*> pads_;
};
