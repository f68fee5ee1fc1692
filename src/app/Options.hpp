#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Command-line options of the zorvan binary.
struct Options {
    bool help = false;
    bool version = false;
    bool verbose = false;  // info lines too (default: warnings and errors only)
    bool headless = false;
    int64_t frames = -1;  // -1: run until the window closes (headless without --frames: one frame)
    uint64_t seed = 1;
    std::string dataDir;
    std::string scene;
    std::string map;
    std::string lang = "en";
    bool langGiven = false;  // --lang was on the command line (else the stored language holds)
    std::string inputFile;
    std::string recordFile;
    std::string reportFile;
    std::string traceFile;
    std::string screenshotFile;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool windowGiven = false;  // --window was on the command line (else a recording's size holds)
    bool fullscreen = false;
    bool mute = false;
    // The shop's store: "simulated" (asks Buy / Cancel / Fail, no money) or "off" (no store).
    std::string store = "simulated";
    // "Responsive controls" for this run; nullopt: the stored setting (or the recording's).
    std::optional<bool> responsiveControls;
    std::optional<bool> combatWeight;
    std::string analyticsLog;  // one JSON line per reported screen; empty: nothing is written
    std::string exportTiledProject;  // write the level kinds' Tiled project there and stop
    std::string exportLevelKinds;    // write the README's list of level kinds there and stop

    // On failure `error` is one line naming the option and what is wrong.
    static bool Parse(int argc, const char* const* argv, Options& out, std::string& error);
    static const char* HelpText();
};
