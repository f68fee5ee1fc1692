#pragma once
#include <cstdint>
#include <functional>

#include "app/Options.hpp"

class Backend;
class Engine;

// One run of the game: options in, exit code out.
class App {
public:
    int Run(const Options& options);

    // Plugs every engine system into the loop, in priority order. Scene tests call it too, so
    // that they run the same loop as the game.
    static void InstallSystems(Engine& engine, const Options& options, Backend& backend);

    // Called before each frame's events are pumped, with the frame's index: lets a test put
    // platform events into a real window's queue as a player would.
    using FrameHook = std::function<void(int64_t frame)>;
    static void SetFrameHook(FrameHook hook) { frameHook_ = std::move(hook); }

private:
    static inline FrameHook frameHook_;
};

// Entry point shared by main() and the tests: parses argv, runs, returns the exit code.
int RunZorvan(int argc, const char* const* argv);
