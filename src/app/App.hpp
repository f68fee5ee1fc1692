#pragma once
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
};

// Entry point shared by main() and the tests: parses argv, runs, returns the exit code.
int RunZorvan(int argc, const char* const* argv);
