#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Keyboard and gamepad controls of the desktop build. They press and release the on-screen
// buttons by name (VirtualButtons), so the game sees exactly what a finger would do.
//   left   Left arrow, A        gamepad d-pad left, left stick left
//   right  Right arrow, D       gamepad d-pad right, left stick right
//   jump   Space, Up arrow, W   gamepad A (south)
//   attack J                    gamepad X (west)
//   fire   K                    gamepad B (east)
//   skill  L                    gamepad Y (north), right shoulder
//   back   Escape               gamepad Start, Back
class DesktopBindings {
public:
    struct KeyBinding {
        int32_t keycode;
        const char* button;  // null: the back key
    };
    static const std::vector<KeyBinding>& Keys();

    void KeyDown(int32_t keycode);
    void KeyUp(int32_t keycode);
    // SDL_GameControllerButton values.
    void PadButton(int32_t pad, int button, bool down);
    // Left stick x in -1..1.
    void PadStickX(int32_t pad, float x);
    // Lets go of everything held (focus lost, pad unplugged).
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
