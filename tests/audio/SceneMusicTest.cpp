#include <gtest/gtest.h>

#include <string>

#include "core/UserData.hpp"
#include "engine/core/Log.hpp"
#include "services/SoundManager.hpp"
#include "support/SceneHarness.hpp"

namespace {

// Runs `frames` frames and tells whether the music dipped once it had come up: a restart or a
// change of track shows as a fade-out.
struct MusicWatch {
    SceneHarness& h;
    std::string clip() const {
        const SoundManager* sm = SoundManager::Instance();
        return sm->musicSource->clip ? sm->musicSource->clip->name() : "";
    }
    bool RunsSteady(int frames) {
        float peak = 0;
        bool dipped = false;
        for (int i = 0; i < frames; ++i) {
            h.Frames(1);
            const float v = SoundManager::Instance()->musicSource->volume();
            dipped |= v < peak - 1e-4f;
            peak = std::max(peak, v);
        }
        return !dipped && peak == 1.f;
    }
};

TEST(SceneMusic, TheTitlePlaysItsOwnTrackAndALevelItsTrackEachWithoutARestart) {
    SceneHarness h;
    MusicWatch w{h};
    int changes = 0;
    const Log::Sink previous = Log::SetSink([&](LogLevel, const std::string& line) {
        changes += line.rfind("Play music: ", 0) == 0 ? 1 : 0;
    });
    ASSERT_TRUE(h.Load("Menu"));
    EXPECT_TRUE(w.RunsSteady(100 * 60)) << "past the random change timer";
    EXPECT_EQ(w.clip(), "MainMenu");
    EXPECT_EQ(changes, 0);

    UserData::Instance()->currentLevel = 1;
    ASSERT_TRUE(h.Load("Level1"));
    h.Frames(7 * 60);  // the title's track gives way: 3 s out, 3 s in
    const std::string level = w.clip();
    EXPECT_TRUE(level == "MainGame1" || level == "MainGame2" || level == "MainGame3") << level;
    EXPECT_TRUE(w.RunsSteady(20 * 60));
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(h.Load("Level1"));  // a replay keeps the level's track going
    EXPECT_TRUE(w.RunsSteady(20 * 60));
    EXPECT_EQ(w.clip(), level);
    EXPECT_EQ(changes, 1);
    Log::SetSink(previous);
}

}  // namespace
