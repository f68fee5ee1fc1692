#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "prefs/PrefsFixture.hpp"

namespace {

using PrefsCrashTest = PrefsFixture;

// A child saves in a tight loop, every key holding the same counter in each save, and is killed
// at varied moments; the store must then hold exactly one of those saves.
TEST_F(PrefsCrashTest, KilledWhileSavingLeavesOneCompleteSave) {
    std::vector<std::string> keys = {"Coin", "LastestLevel", "BestScoreEndless", "EquippedRing2",
                                     "UnlockedNeck1_4", "key with space"};
    for (int i = 0; i < 200; ++i) keys.push_back("Skins." + std::to_string(i));
    constexpr int kKills = 30;
    constexpr int kMaxDelayMicroseconds = 4000;

    int32_t last = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE(round);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            Log::SetSink([](LogLevel, const std::string&) {});
            Prefs prefs(path);
            int32_t counter = prefs.GetInt(keys[0]);
            bool signalled = false;
            for (;;) {
                ++counter;
                for (const auto& key : keys) prefs.SetInt(key, counter);
                if (!prefs.Save()) ::_exit(2);
                if (!signalled) {
                    signalled = ::write(ready[1], "s", 1) == 1;  // one save is on disk
                }
            }
        }
        ::close(ready[1]);
        char byte = 0;
        ssize_t got = 0;
        do {
            got = ::read(ready[0], &byte, 1);
        } while (got < 0 && errno == EINTR);
        ::close(ready[0]);
        // Spread the kill over the whole save cycle: open, write, sync, rename.
        ::usleep(static_cast<useconds_t>((round * 7919) % kMaxDelayMicroseconds));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_EQ(got, 1) << "the child never saved";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own, status " << status;

        logs.clear();
        const Prefs prefs(path);
        EXPECT_EQ(LogCount(LogLevel::Warning) + LogCount(LogLevel::Error), 0u);
        const int32_t value = prefs.GetInt(keys[0]);
        EXPECT_GT(value, last);  // at least the save the child reported
        for (const auto& key : keys) {
            ASSERT_TRUE(prefs.HasKey(key)) << key;
            ASSERT_EQ(prefs.GetInt(key), value) << key;
        }
        last = value;
    }
}

}  // namespace
