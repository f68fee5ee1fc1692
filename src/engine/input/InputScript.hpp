#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.hpp"

// A recorded or hand-written run: one event a line, applied at the start of the frame it names.
// Version 1 (hand-written scripts) names on-screen controls:
//
//   # comments and blank lines are ignored
//   version 1
//   0    press right        # on-screen buttons: left right jump attack fire skill
//   95   release right
//   300  key back           # the device back key, pressed and released
//   420  click PlayButton   # press and release the UI button whose object is named so
//
// Version 2 (what --record writes) also holds what the simulation saw, so that a run made in a
// window replays bit for bit headless: the picture size, each frame's real delta and every
// platform input event with the fixed step it reached the game at (see README).
//
//   version 2
//   window 1280 720           # drawable pixels the positions below refer to
//   frames 600                # frames the run lasted
//   setting name on           # a game setting the run was made with (optional, any number)
//   0 delta 0.0166666666666   # real seconds of this frame and the ones after, until the next
//   42 33 mouse down 0 125 605   # frame, fixed step, event
//   42 33 press right
struct InputScript {
    static constexpr int kVersion = 2;  // written; versions 1 and 2 are read
    static constexpr size_t kMaxBytes = size_t{16} << 20;  // a script file; a day of play is ~10 MiB

    enum class Kind { Press, Release, Key, Click, Raw };
    struct Event {
        int64_t frame = 0;
        int64_t step = -1;  // fixed steps run before the event reached the game; -1 unknown
        Kind kind = Kind::Press;
        std::string argument;  // button, key or object name
        InputEvent raw;        // Kind::Raw
        int line = 0;
    };

    int version = kVersion;
    int windowWidth = 0, windowHeight = 0;  // 0: not given
    int64_t frames = -1;                     // -1: not given
    std::vector<std::pair<int64_t, double>> deltas;  // (first frame, real seconds), in frame order
    std::vector<std::pair<std::string, std::string>> settings;  // (name, value) the game reads
    std::vector<Event> events;                       // in frame order

    // On failure `error` reads "<file>:<line>: <what is wrong>".
    static bool Parse(const std::string& text, const std::string& fileName, InputScript& out, std::string& error);
    static bool Load(const std::string& path, InputScript& out, std::string& error);
    static bool IsButtonName(const std::string& word);
    static const char* KindWord(Kind kind);
    // One event's words after the frame and step ("press right", "mouse down 0 125 605").
    static std::string Describe(const Event& e);
    std::string Serialize() const;
};
