/*
 * Runs the game twice as a child process, with and without a loss of focus, and judges it by the
 * trace it writes as it goes and by the save it leaves. The parent polls the trace until frame 150
 * shows up or the child ends, kills the child, then compares frames 61 and 150.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The player walks right in Level1; the window loses its focus at frame 60 (or never). At
// frame 150 the run is killed outright, as a desktop session may end: what was saved stays.
TEST(FocusLoss, ALevelPausesLetsGoOfHeldKeysAndSaves) {
    char tmpl[] = "/tmp/zorvan-focus-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const struct {
        const char* how;
        const char* script;
        bool paused;
    } cases[] = {
        {"focus kept", "version 2\n0 press right\n", false},
        {"focus lost", "version 2\n0 press right\n60 focus lost\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // A trace left by the first case would already hold frame 150 and end the wait at once,
        // and an old save would spoil the check for prefs.dat.
        fs::remove_all(dir + "/data");
        fs::remove(dir + "/trace.jsonl");
        std::ofstream(dir + "/s.txt") << c.script;
        // With exec the game takes the shell's place, so the pid from fork is the game's own and
        // the kill reaches it directly.
        const std::string cmd = "exec '" ZORVAN_BINARY "' --headless --scene Level1 --frames 100000000 --data-dir '" +
                                dir + "/data' --input '" + dir + "/s.txt' --trace '" + dir + "/trace.jsonl' > '" + dir +
                                "/out.txt' 2>&1";
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // ctest's time limit bounds the wait.
        std::string trace;
        // The comma in the search text keeps frame 1500 from passing for 150.
        while ((trace = Slurp(dir + "/trace.jsonl")).find("{\"frame\":150,") == std::string::npos &&
               waitpid(pid, nullptr, WNOHANG) == 0)
            usleep(20000);
        // SIGKILL cannot be caught, so the game gets no chance to save on its way out.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        // Gives null for a frame the trace does not hold; for frame 150 the assertion below then
        // fails and shows the game's output.
        auto line = [&](int frame) {
            const size_t at = trace.find("{\"frame\":" + std::to_string(frame) + ",");
            return at == std::string::npos ? nlohmann::json() : nlohmann::json::parse(trace.substr(at, trace.find('\n', at) - at));
        };
        const auto f61 = line(61), f150 = line(150);
        ASSERT_FALSE(f150.is_null()) << Slurp(dir + "/out.txt");
        const bool pausePopup = f150["popups"] == nlohmann::json::array({"PausePopup"});
        EXPECT_EQ(pausePopup, c.paused);
        // A paused hero stands where he was let go; one still focused walks on.
        if (c.paused) EXPECT_NEAR(f150["hero"]["x"].get<double>(), f61["hero"]["x"].get<double>(), 0.3);
        else EXPECT_GT(f150["hero"]["x"].get<double>() - f61["hero"]["x"].get<double>(), 5.0);
        EXPECT_EQ(fs::exists(dir + "/data/prefs.dat"), c.paused) << "saved on losing the focus, not before";
    }
    fs::remove_all(dir);
}

}  // namespace
