#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/prefs/Prefs.hpp"

namespace {

// The real binary in a scratch folder, started in the background so that a test can end the run
// the way a player or the system would.
class RunEnd : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zorvan-end-XXXXXX";
        dir_ = mkdtemp(tmpl);
        std::filesystem::create_directories(Path("data"));
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    void WriteFile(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(Path(name));
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    int StoredInt(const char* key) const { return Prefs(Path("data") + "/prefs.dat").GetInt(key); }

    pid_t Start(const std::string& args) const {
        const std::string cmd = "exec " + std::string(ZORVAN_BINARY) + " " + args + " > '" + Path("out.txt") + "' 2>&1";
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }
    // Waits (without a time limit of its own: ctest's applies) for the run to print `text`
    // `count` times, or to end.
    bool WaitForOutput(pid_t pid, const std::string& text, int count) const {
        for (;;) {
            const std::string out = ReadFile("out.txt");
            int seen = 0;
            for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++seen;
            if (seen >= count) return true;
            if (waitpid(pid, nullptr, WNOHANG) == pid) return false;
            usleep(2000);
        }
    }
    static int Finish(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::string dir_;
};

// Coins picked up, then six hidden taps win Level1 at frame 205 (the first win of the newest level); the run then ends
// while the win popup is still open. Every way out stores the unlocked level, as quitting does.
TEST_F(RunEnd, AFirstWinIsStoredHoweverTheRunEnds) {
    WriteFile("win.txt",
              "version 1\n0 press right\n191 release right\n200 click HiddenTopLeft\n201 click HiddenTopLeft\n202 click HiddenMid\n203 click HiddenMid\n"
              "204 click HiddenTopRight\n205 click HiddenTopRight\n");
    WriteFile("win_then_wait.txt", ReadFile("win.txt") + "400 key back\n");  // back does nothing on this popup
    const std::string base = "--verbose --data-dir '" + Path("data") + "' --scene Level1 --report '" + Path("r.json") + "' ";
    const std::string script = "--input '" + Path("win.txt") + "' ";
    const struct {
        const char* way;
        std::string args;
        int signal;  // 0: the run ends by itself
    } ways[] = {
        {"end of --frames", "--headless --frames 300 " + script, 0},
        {"end of the input script", "--headless --input '" + Path("win_then_wait.txt") + "' ", 0},
        {"SIGTERM", "--headless --frames 100000000 " + script, SIGTERM},
        {"SIGINT", "--headless --frames 100000000 " + script, SIGINT},
        // The window's event pump turns the signal into the same quit event as closing the window.
        {"window closed", "--window 320x180 " + script, SIGTERM},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        std::filesystem::remove_all(Path("data"));
        std::filesystem::remove(Path("r.json"));
        std::filesystem::remove(Path("out.txt"));
        const pid_t pid = Start(base + w.args);
        if (w.signal) {
            ASSERT_TRUE(WaitForOutput(pid, "TOP RIGHT", 2)) << ReadFile("out.txt");
            kill(pid, w.signal);
        }
        EXPECT_EQ(Finish(pid), 0) << ReadFile("out.txt");
        EXPECT_EQ(StoredInt("LastestLevel"), 2);
        const auto report = nlohmann::json::parse(ReadFile("r.json"));
        EXPECT_EQ(StoredInt("Coin"), report["coins"]["balance"].get<int>());
        // The coins picked up and the level bonus (a window's frames take real time, so its
        // counter may still be climbing when the popup opens).
        if (std::string(w.way) != "window closed") {
            EXPECT_EQ(StoredInt("Coin"), 25 + 20);
        }
        EXPECT_EQ(report["popups"].get<std::vector<std::string>>(), std::vector<std::string>{"WinPopup"});
    }
}

}  // namespace
