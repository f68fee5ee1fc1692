/*
 * Plays the game twice in one process and checks that a recording reproduces the run. The first
 * run is windowed and gets its input from a frame hook that pushes SDL events, while the game
 * writes a recording and a report. The second run is headless, takes that recording as its only
 * input and writes its own report, and the two reports must agree on the hero and the state hash.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.hpp"
#include "engine/input/InputScript.hpp"

namespace {

// Gives an empty string if the file can't be opened. Parsing that as JSON then throws, which fails
// the test.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The pointers refer to the strings in args, which outlive the call. argv[0] is the program name,
// as on a command line.
int RunGame(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"zorvan"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    return RunZorvan(static_cast<int>(argv.size()), argv.data());
}

// Takes the event by value because SDL_PushEvent wants a pointer. SDL copies the event into its
// queue, so the local may go away afterwards.
void Push(SDL_Event e) { SDL_PushEvent(&e); }
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event Key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
}

// A run in a real window (dummy video driver, the real clock) played with the mouse, a finger
// and keys replays headless to the same state, bit for bit.
TEST(Recording, AWindowedRunReplaysHeadlessToTheSameState) {
    // Has to be a writable array, since mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/zorvan-record-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    // Must be set before the first run, as SDL reads these when it starts its video and audio.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Window pixels at 1280 x 720: the on-screen right, jump and attack buttons.
    App::SetFrameHook([](int64_t frame) {
        switch (frame) {
        case 20: Push(Mouse(SDL_MOUSEBUTTONDOWN, 305, 605)); break;
        case 50: SDL_Delay(120); break;  // a long frame: several fixed steps at once
        case 70: Push(Mouse(SDL_MOUSEBUTTONUP, 305, 605)); break;
        case 80: Push(Mouse(SDL_MOUSEBUTTONDOWN, 945, 625)); break;
        case 84: Push(Mouse(SDL_MOUSEBUTTONUP, 945, 625)); break;
        case 95: Push(Key(SDL_KEYDOWN, SDLK_d)); break;
        case 130: Push(Key(SDL_KEYUP, SDLK_d)); break;
        // Fingers are given as fractions of the window, so pixel 1140 of 1280 becomes 0.890625 and
        // 585 of 720 becomes 0.8125.
        case 140: Push(Finger(SDL_FINGERDOWN, 1140.f / 1280.f, 585.f / 720.f)); break;
        case 143: Push(Finger(SDL_FINGERUP, 1140.f / 1280.f, 585.f / 720.f)); break;
        default: break;
        }
    });
    const std::vector<std::string> common{"--scene", "Level1", "--seed", "5"};
    // Both runs share the scene and the seed. With another seed they could differ even if the
    // input matched.
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> a = common;
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    // Each run gets its own data directory, so nothing saved by the first can change how the
    // second starts.
    ASSERT_EQ(RunGame(with({"--frames", "200", "--data-dir", dir + "/w", "--record", dir + "/run.txt", "--report",
                        dir + "/window.json"})),
              0);
    // Without this the hook would push the same events again during the replay.
    App::SetFrameHook(nullptr);

    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Load(dir + "/run.txt", script, error)) << error;
    EXPECT_EQ(script.version, 2);
    EXPECT_EQ(script.frames, 200);
    // Checks that each kind of input reached the recording. Otherwise a run that lost one kind
    // could still compare equal.
    bool mouse = false, finger = false, key = false;
    for (const InputScript::Event& e : script.events) {
        mouse |= e.raw.type == InputEvent::Type::MouseDown;
        finger |= e.raw.type == InputEvent::Type::FingerDown;
        key |= e.raw.type == InputEvent::Type::KeyDown;
    }
    EXPECT_TRUE(mouse && finger && key) << ReadFile(dir + "/run.txt");

    // No --frames here: the length must come from the recording, which is why the report is
    // checked for 200.
    ASSERT_EQ(RunGame(with({"--headless", "--data-dir", dir + "/h", "--input", dir + "/run.txt", "--report",
                        dir + "/headless.json"})),
              0);
    const auto window = nlohmann::json::parse(ReadFile(dir + "/window.json"));
    const auto headless = nlohmann::json::parse(ReadFile(dir + "/headless.json"));
    EXPECT_EQ(headless["frame"], 200);
    // Guards against an empty success, where the hero stood still in both runs.
    EXPECT_GT(window["hero"]["x"].get<double>(), 5.0) << "the presses walked the hero";
    EXPECT_EQ(headless["hero"], window["hero"]);
    EXPECT_EQ(headless["stateHash"], window["stateHash"]);
    std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
