#pragma once
#include <cstdint>

// One platform input event as the simulation receives it: positions already in drawable pixels,
// finger and pad ids as the platform gave them. Recordings store these and replay them as they
// were, whatever the window, the display density or the device that made them.
struct InputEvent {
    enum class Type {
        KeyDown,      // code: keycode; device: 1 for a key-repeat; scancode: the key's place
        KeyUp,        // code: keycode
        MouseMove,    // x, y
        MouseDown,    // code: 0 left, 1 right, 2 middle; x, y
        MouseUp,      // as MouseDown
        FingerDown,   // code: the platform's finger id; x, y
        FingerMove,
        FingerUp,
        PadDown,      // device: pad; code: SDL_GameControllerButton
        PadUp,
        PadStickX,    // device: pad; x: deflection -1..1
        PadRemoved,   // device: pad
        FocusLost,
        PadStickY,    // device: pad; x: deflection -1..1 (down positive)
    };
    Type type = Type::KeyDown;
    int64_t code = 0;
    int32_t device = 0;
    float x = 0, y = 0;
    int32_t scancode = 0;  // keys: SDL_Scancode; 0 (unknown) reads as the keycode's US place

    bool operator==(const InputEvent&) const = default;
};
