#pragma once
#include <SDL.h>

#include <optional>

// What the X server itself says about a window's display. SDL only knows what it asked for:
// without a window manager nobody carries out a fullscreen request, and SDL's idea of the size
// goes wrong. Off X11 the answer is nothing (std::nullopt): callers keep SDL's own behaviour.
namespace X11Window {
// Whether a window manager runs on the window's display (one that says so, as EWMH asks).
std::optional<bool> HasWindowManager(SDL_Window* window);
}  // namespace X11Window
