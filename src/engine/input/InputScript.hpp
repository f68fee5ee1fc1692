#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A recorded or hand-written run: one event a line, applied at the start of the frame it names.
//
//   # comments and blank lines are ignored
//   version 1
//   0    press right        # on-screen buttons: left right jump attack fire skill
//   95   release right
//   300  key back           # the device back key, pressed and released
//   420  click PlayButton   # press and release the UI button whose object is named so
struct InputScript {
    static constexpr int kVersion = 1;
    static constexpr size_t kMaxBytes = size_t{16} << 20;  // a script file; a day of play is ~10 MiB

    enum class Kind { Press, Release, Key, Click };
    struct Event {
        int64_t frame = 0;
        Kind kind = Kind::Press;
        std::string argument;  // button, key or object name
        int line = 0;
    };

    std::vector<Event> events;  // in frame order

    // On failure `error` reads "<file>:<line>: <what is wrong>".
    static bool Parse(const std::string& text, const std::string& fileName, InputScript& out, std::string& error);
    static bool Load(const std::string& path, InputScript& out, std::string& error);
    static bool IsButtonName(const std::string& word);
    static const char* KindWord(Kind kind);
    std::string Serialize() const;
};
