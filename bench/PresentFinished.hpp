#pragma once
#include <SDL.h>

// The offscreen GL driver has no display to wait on and queues presented frames (and their
// memory) without bound: finish each one, outside the timing, as the game's window does.
inline void PresentFinished(SDL_Renderer* renderer) {
    SDL_RenderPresent(renderer);
    using Finish = void (*)();
    // Looked up each time: a later game's GL library may be loaded anew.
    const auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    if (finish && SDL_GL_GetCurrentContext()) finish();
}
