#include <gtest/gtest.h>

#include <sys/wait.h>

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/Prefs.hpp"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// An input script of key taps, as a keyboard makes them: "<frame> key down <keycode>" and the
// release one frame later.
class Keys {
public:
    Keys& Tap(int frame, SDL_Keycode key) {
        text_ += std::to_string(frame) + " key down " + std::to_string(key) + "\n";
        text_ += std::to_string(frame + 1) + " key up " + std::to_string(key) + "\n";
        return *this;
    }
    Keys& Hold(int from, int to, SDL_Keycode key) {
        text_ += std::to_string(from) + " key down " + std::to_string(key) + "\n";
        text_ += std::to_string(to) + " key up " + std::to_string(key) + "\n";
        return *this;
    }
    std::string text() const { return "version 2\n" + text_; }

private:
    std::string text_;
};

class KeyboardMenus : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zorvan-keys-XXXXXX";
        dir_ = mkdtemp(tmpl);
        // A player who has been through the tutorial once: STORY leads to the level map.
        fs::create_directories(dir_ + "/data");
        Prefs save(dir_ + "/data/prefs.dat");
        save.SetInt("Tutorial", 1);
        ASSERT_TRUE(save.Save());
    }
    void TearDown() override { fs::remove_all(dir_); }

    nlohmann::json Play(const Keys& keys, int frames) {
        std::ofstream(dir_ + "/keys.txt") << keys.text();
        const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" ZORVAN_BINARY "' --headless --data-dir '" +
                                dir_ + "/data' --input '" + dir_ + "/keys.txt' --frames " + std::to_string(frames) +
                                " --report '" + dir_ + "/r.json' > '" + dir_ + "/out.txt' 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Slurp(dir_ + "/out.txt");
        return nlohmann::json::parse(Slurp(dir_ + "/r.json"));
    }

    std::string dir_;
};

// Title -> level map -> Level1 -> pause -> resume with no pointer at all. The first arrow only
// shows the focus (on STORY, then on the level the map's ring marks, then on the pause popup's
// resume button); Return presses; Escape pauses.
TEST_F(KeyboardMenus, TitleToLevelToPauseAndBackWithKeysAlone) {
    Keys keys;
    keys.Tap(100, SDLK_DOWN).Tap(110, SDLK_RETURN)    // STORY
        .Tap(400, SDLK_RIGHT).Tap(410, SDLK_RETURN)   // level 1 on the map
        .Tap(800, SDLK_ESCAPE)                        // pause
        .Tap(830, SDLK_DOWN);                         // the focus shows on resume
    const auto paused = Play(keys, 850);
    EXPECT_EQ(paused["scene"], "Level1");
    EXPECT_EQ(paused["popups"], nlohmann::json::array({"PausePopup"}));
    EXPECT_EQ(paused["isGamePause"], true);

    keys.Tap(840, SDLK_RETURN).Hold(900, 960, SDLK_d);  // resume, then walk
    const auto playing = Play(keys, 1000);
    EXPECT_EQ(playing["popups"], nlohmann::json::array());
    EXPECT_EQ(playing["isGamePause"], false);
    EXPECT_GT(playing["hero"]["x"].get<double>(), paused["hero"]["x"].get<double>() + 3.0);
}

// In the level, with keys alone: pause, the settings (the gear under resume), the keys and
// gamepad page (the last row), jump's key button (where the focus starts there), H as its new
// key; then back out with Escape and jump with H. The binding is stored.
TEST_F(KeyboardMenus, RebindingAKeyInThePausedLevelPlaysWithTheNewKey) {
    Keys keys;
    keys.Tap(100, SDLK_DOWN).Tap(110, SDLK_RETURN).Tap(400, SDLK_RIGHT).Tap(410, SDLK_RETURN)  // into Level1
        .Tap(800, SDLK_ESCAPE).Tap(830, SDLK_DOWN).Tap(840, SDLK_DOWN).Tap(850, SDLK_RETURN)  // settings
        .Tap(900, SDLK_DOWN).Tap(910, SDLK_DOWN).Tap(920, SDLK_DOWN).Tap(930, SDLK_RETURN)    // keys and gamepad
        .Tap(990, SDLK_RETURN).Tap(1000, SDLK_h)                                             // jump: H
        .Tap(1030, SDLK_ESCAPE).Tap(1070, SDLK_ESCAPE).Tap(1110, SDLK_ESCAPE);               // back to the game
    const auto before = Play(keys, 1150);
    EXPECT_EQ(before["popups"], nlohmann::json::array());
    EXPECT_EQ(before["hero"]["state"], "OnGround");
    const Prefs stored(dir_ + "/data/prefs.dat");
    EXPECT_EQ(stored.GetInt("Key.jump.0"), SDL_SCANCODE_H);

    keys.Hold(1150, 1160, SDLK_h);
    const auto jumping = Play(keys, 1165);
    EXPECT_GT(jumping["hero"]["vy"].get<double>(), 1.0) << jumping["hero"].dump();
    EXPECT_GT(jumping["hero"]["y"].get<double>(), before["hero"]["y"].get<double>());
}

}  // namespace
