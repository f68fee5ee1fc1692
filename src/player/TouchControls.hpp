#pragma once

class InputManager;

// The level's on-screen controls: left and right under the left thumb, attack, jump, skill and
// fire under the right one, wired to the level's input manager; works with the mouse too.
struct TouchControls {
    static InputManager* Build();
};
