#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"

// What the player's fingers, mouse and keys are doing, as of the current frame. Positions are
// window pixels, (0, 0) at the top-left corner, y growing downwards (the UI's space).
// Written by InputSystem at the start of each frame; tests may feed it directly.
class Input {
public:
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };
    struct Touch {
        int fingerId = 0;
        Vec2 position;
        Phase phase = Phase::Began;
    };
    // A pointer event for the UI, in arrival order. The mouse is pointer kMousePointer.
    enum class PointerKind { Down, Move, Up, Cancel };
    struct PointerEvent {
        int pointerId = 0;
        PointerKind kind = PointerKind::Down;
        Vec2 position;
    };
    static constexpr int kMousePointer = -1;

    // Fingers on the screen, plus the held mouse button, plus every on-screen control held by a
    // key, a gamepad or a script (see VirtualButtons::HeldCount).
    static int touchCount();
    static int realTouchCount() { return static_cast<int>(touches_.size()); }
    static const Touch& GetTouch(int index) { return touches_[static_cast<size_t>(index)]; }
    static Vec2 mousePosition() { return mouse_; }
    static bool GetMouseButton(int button);      // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);  // went down in this frame
    static bool GetMouseButtonUp(int button);
    // Keys by SDL keycode (SDLK_*); Escape is also the device back key.
    static bool GetKey(int32_t keycode);
    static bool GetKeyDown(int32_t keycode);
    static bool GetKeyUp(int32_t keycode);
    // The device back key went down in this frame (Escape, Android back, gamepad Start, scripts).
    static bool BackKeyDown();
    // Held in this frame (Escape or Android back held, or pressed in this frame).
    static bool BackKey();
    static const std::vector<PointerEvent>& pointerEvents() { return pointerEvents_; }
    // Wheel turned in this frame, in notches (x right, y away from the user).
    static Vec2 mouseScrollDelta() { return wheel_; }
    // Menu navigation asked for in this frame, in order: arrows, Tab, Return/Space, the pad's
    // D-pad, stick, A and B (keys and pads keep driving their on-screen buttons as well).
    enum class Nav { Up, Down, Left, Right, Next, Submit, Cancel };
    static const std::vector<Nav>& navigation() { return nav_; }
    // Keys by their place (SDL_Scancode) and pad buttons (SDL_GameControllerButton) that went
    // down in this frame, key-repeats left out: what a rebinding listens for.
    static const std::vector<int32_t>& placesDown() { return placesDown_; }
    static const std::vector<int32_t>& padButtonsDown() { return padButtonsDown_; }
    // The window lost the focus or was minimised (the app went to the background) in this frame.
    static bool focusLost() { return focusLost_; }

    // Counters that only grow: presses (key, mouse button, finger, pad button) and every input
    // event at all (moves too). A watcher compares them with what it saw last.
    static uint64_t presses() { return presses_; }
    static uint64_t activity() { return activity_; }

    // ---- feeding (InputSystem, tests) ----
    static void NoteEvent(bool press) {
        ++activity_;
        if (press) ++presses_;
    }
    static void BeginFrame();  // forgets the previous frame's edges and pointer events
    static void FingerDown(int fingerId, Vec2 position);
    static void FingerMove(int fingerId, Vec2 position);
    static void FingerUp(int fingerId, Vec2 position, bool canceled = false);
    static void MouseMove(Vec2 position);
    static void MouseButton(int button, bool down, Vec2 position);
    static void Key(int32_t keycode, bool down);
    static void MouseWheel(Vec2 notches);
    static void FocusLost() { focusLost_ = true; }
    static void Navigate(Nav n) { nav_.push_back(n); }
    static void PlaceDown(int32_t scancode) { placesDown_.push_back(scancode); }
    static void PadButtonDown(int32_t button) { padButtonsDown_.push_back(button); }
    static void Reset();

private:
    static Touch* FindTouch(int fingerId);
    static inline std::vector<Touch> touches_;
    static inline std::vector<PointerEvent> pointerEvents_;
    static inline Vec2 mouse_;
    static inline Vec2 wheel_;
    static inline bool focusLost_ = false;
    static inline std::vector<Nav> nav_;
    static inline std::vector<int32_t> placesDown_, padButtonsDown_;
    static inline uint64_t presses_ = 0, activity_ = 0;
    static inline unsigned mouseHeld_ = 0, mouseDown_ = 0, mouseUp_ = 0;
    static inline std::vector<int32_t> keysHeld_, keysDown_, keysUp_;
};
