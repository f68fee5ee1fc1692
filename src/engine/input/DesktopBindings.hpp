#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Keyboard and gamepad controls of the desktop build. They press and release the on-screen
// buttons by name (VirtualButtons), so the game sees exactly what a finger would do. Keys are
// bound by scancode, the key's place on the keyboard, so that WASD stays under the same fingers
// on any layout. The defaults:
//   left   Left arrow, A        gamepad d-pad left, left stick left
//   right  Right arrow, D       gamepad d-pad right, left stick right
//   jump   Space, Up arrow, W   gamepad A (south)
//   attack J                    gamepad X (west)
//   fire   K                    gamepad B (east)
//   skill  L                    gamepad Y (north), right shoulder
//   back   Escape               gamepad Start, Back
// The tables can be changed at run time (rebinding); every DesktopBindings uses them.
class DesktopBindings {
public:
    // "back" is the device back key; the others are on-screen buttons.
    static const std::vector<std::string>& Controls();

    struct KeyBinding {
        int32_t scancode;
        const char* button;  // null: the back key
    };
    // The current key table, in control order, primary key first.
    static std::vector<KeyBinding> Keys();

    // Keys (scancodes) and pad buttons (SDL_GameControllerButton) of one control, primary first.
    static std::vector<int32_t> KeysOf(const std::string& control);
    static std::vector<int32_t> PadButtonsOf(const std::string& control);
    // Makes `scancode` the control's primary key (or pad button), taking it from any other control
    // that had it; the control's old primary key is kept as its next one unless another control
    // has lost its only key to this change, in which case the two swap.
    static void BindKey(const std::string& control, int32_t scancode);
    static void BindPadButton(const std::string& control, int32_t button);
    // Whole tables (stored settings); unknown controls are ignored, empty lists kept as given.
    static void SetKeysOf(const std::string& control, std::vector<int32_t> scancodes);
    static void SetPadButtonsOf(const std::string& control, std::vector<int32_t> buttons);
    static void ResetToDefaults();
    static bool IsDefault();
    // A key's name for the player, on the keyboard layout in use ("Space", "W" or "Z").
    static std::string KeyName(int32_t scancode);
    static std::string PadButtonName(int32_t button);
    // The scancode a keycode has on a US keyboard (input scripts name keys by keycode).
    static int32_t UsScancode(int32_t keycode);

    void KeyDown(int32_t scancode);
    void KeyUp(int32_t scancode);
    // SDL_GameControllerButton values.
    void PadButton(int32_t pad, int button, bool down);
    // Left stick x in -1..1.
    void PadStickX(int32_t pad, float x);
    // Lets go of everything held (focus lost, pad unplugged, bindings changed).
    void ReleaseAll();
    void ReleasePad(int32_t pad);
    int heldCount(const std::string& button) const;

    // Stick deflection that presses a direction, and the smaller one that lets it go.
    static constexpr float kStickPress = 0.5f;
    static constexpr float kStickRelease = 0.35f;

private:
    // One source (a key, a pad button) holding one control.
    struct Hold {
        std::string source;
        std::string button;
    };
    void Acquire(const std::string& source, const std::string& button);
    void Drop(const std::string& source);
    std::vector<Hold> holds_;
    std::map<int32_t, int> stickSide_;  // per pad: -1 left, 0 none, 1 right
};
