/*
 * Drives the sound manager through whole engine frames and observes it through its sources' clip,
 * time, volume and voice count. The fixture builds an engine with an audio system, then takes the
 * manager's single instance and lets its first track change settle before a test begins. Time
 * advances in fixed steps of a sixtieth of a second, so fades, delays and timers are checked by
 * simulated seconds. Preferences, the log sink and the time scale outlive a single test, which is
 * why setup and teardown reset them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/UserData.hpp"
#include <SDL_events.h>

#include "engine/audio/AudioSystem.hpp"
#include "engine/backend/EventHub.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "services/SoundManager.hpp"

namespace {

// Must agree with the 60 in Seconds(), which turns seconds into a count of these steps.
constexpr double kFrame = 1.0 / 60.0;

// The real bank without a device: every clip has its length, nothing is heard.
struct SoundManagerTest : ::testing::Test {
    std::vector<std::string> log;
    Log::Sink previous;
    Engine engine;
    // Members initialise in declaration order, so engine has to stay above this line, which calls
    // into it. The bank is loaded before SetUp installs the log sink, so a failure is read from
    // loadError() there and not from log.
    AudioSystem& audio = engine.AddSystem<AudioSystem>(500, AudioConfig{true, ZORVAN_ASSET_DIR "/sounds", ""});
    SoundManager* sm = nullptr;

    void SetUp() override {
        PlayerPrefs::DeleteAll();
        // Seeded before the manager is first asked for, so that random tracks and timer values
        // repeat from run to run.
        Random::InitState(7);
        previous = Log::SetSink([this](LogLevel, const std::string& line) { log.push_back(line); });
        ASSERT_EQ(audio.loadError(), "");
        sm = SoundManager::Instance();
        // The first frame starts a random track change (3 s out, 3 s in); let it settle, as
        // overlapping fades all write the volume.
        Frames(1);
        // Covers the 3 s out and 3 s in with half a second to spare.
        Seconds(6.5);
    }
    void TearDown() override {
        // The sink's lambda captures this fixture, so it has to be replaced before the fixture is
        // destroyed.
        Log::SetSink(previous);
        Time::SetTimeScale(1);
        PlayerPrefs::DeleteAll();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.4 s gives 24.5, cut to 24, where a
    // product landing just under 24 would otherwise lose a frame.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Dereferences without a check, so it is meant for effect identifiers, which the creation test
    // shows to have a source.
    AudioSource& Source(SoundID id) { return *sm->SourceOf(id); }
    float MusicVolume() { return sm->musicSource->volume(); }
    std::string MusicClip() { return sm->musicSource->clip ? sm->musicSource->clip->name() : ""; }
    // Matches any part of a line and searches everything kept since the last log.clear(), which is
    // why tests clear the log just before the action they look for.
    bool Logged(const std::string& line) {
        for (const std::string& l : log)
            if (l.find(line) != std::string::npos) return true;
        return false;
    }
};

TEST_F(SoundManagerTest, CreationGivesEveryEffectItsOwnSourceAndTheMusicItsClips) {
    // The counts are written out, so adding an effect or a track to the manager means changing
    // these figures too.
    EXPECT_EQ(sm->soundLookup.size(), 91u);
    EXPECT_EQ(sm->musicLookup.size(), 7u);
    for (int32_t i = kFirstEffectSound; i <= kLastEffectSound; ++i) {
        AudioSource* s = sm->SourceOf(static_cast<SoundID>(i));
        ASSERT_NE(s, nullptr) << i;
        ASSERT_TRUE(s->clip) << SoundName(static_cast<SoundID>(i));
        EXPECT_EQ(s->clip->name(), SoundName(static_cast<SoundID>(i)));
    }
    for (auto& [id, clip] : sm->musicLookup) {
        ASSERT_TRUE(clip) << SoundName(id);
        EXPECT_GE(clip->length(), 30.f) << SoundName(id);
    }
    EXPECT_TRUE(sm->musicSource->loop);
    // The renamed clip fields hold the right clips.
    EXPECT_EQ(sm->changeScene->name(), "ButtonChangeScene");
    EXPECT_EQ(sm->footStepp->name(), "FootStep");
    EXPECT_EQ(sm->taurusAngry1->name(), "TaurusAngy1");
}

TEST_F(SoundManagerTest, PlayModes) {
    // Replace restarts.
    ASSERT_TRUE(sm->PlaySound(SoundID::Smash, SoundType::Replace));
    Frames(6);
    EXPECT_GT(Source(SoundID::Smash).time(), 0.05f);
    ASSERT_TRUE(sm->PlaySound(SoundID::Smash, SoundType::Replace));
    // Read before another frame runs, so the restart has to reset the position within the call
    // itself. One voice shows that the old copy was replaced and not layered.
    EXPECT_EQ(Source(SoundID::Smash).time(), 0.f);
    EXPECT_EQ(Source(SoundID::Smash).voiceCount(), 1);
    sm->StopSound(SoundID::Smash);

    // New layers a second copy on top.
    ASSERT_TRUE(sm->PlaySound(SoundID::Smash, SoundType::New));
    Frames(3);
    ASSERT_TRUE(sm->PlaySound(SoundID::Smash, SoundType::New));
    EXPECT_EQ(Source(SoundID::Smash).voiceCount(), 2);
    sm->StopSound(SoundID::Smash);
    EXPECT_FALSE(sm->IsPlaying(SoundID::Smash));

    // Only ignores the second request while the first plays.
    ASSERT_TRUE(sm->PlaySound(SoundID::Smash, SoundType::Only));
    Frames(6);
    const float t = Source(SoundID::Smash).time();
    // The result is true although nothing new starts: the unchanged time and voice count below
    // show that the request was ignored. True therefore does not mean that this call began the
    // sound.
    EXPECT_TRUE(sm->PlaySound(SoundID::Smash, SoundType::Only));
    EXPECT_EQ(Source(SoundID::Smash).time(), t);
    EXPECT_EQ(Source(SoundID::Smash).voiceCount(), 1);
    // ... and starts it again once it has ended.
    Seconds(Source(SoundID::Smash).clip->length() + 0.1);
    EXPECT_FALSE(sm->IsPlaying(SoundID::Smash));
    EXPECT_TRUE(sm->PlaySound(SoundID::Smash, SoundType::Only));
    EXPECT_TRUE(sm->IsPlaying(SoundID::Smash));
}

TEST_F(SoundManagerTest, LoopIsNotRestartedAndStopsOnRequest) {
    ASSERT_TRUE(sm->PlaySound(SoundID::Burning, SoundType::Loop));
    EXPECT_TRUE(Source(SoundID::Burning).loop);
    Frames(30);
    const float t = Source(SoundID::Burning).time();
    EXPECT_TRUE(sm->PlaySound(SoundID::Burning, SoundType::Loop));
    EXPECT_EQ(Source(SoundID::Burning).time(), t);
    // Three clip lengths go by, so a source that played only once would have ended well before the
    // next check.
    Seconds(3 * Source(SoundID::Burning).clip->length());
    EXPECT_TRUE(sm->IsPlaying(SoundID::Burning));
    sm->StopSound(SoundID::Burning);
    EXPECT_FALSE(sm->IsPlaying(SoundID::Burning));
    // Replace turns the loop off again.
    sm->PlaySound(SoundID::Burning, SoundType::Replace);
    EXPECT_FALSE(Source(SoundID::Burning).loop);
}

TEST_F(SoundManagerTest, DelayedStartWaitsButCountsAsPlaying) {
    ASSERT_TRUE(sm->PlaySound(SoundID::Jump, SoundType::Replace, 0.5f));
    EXPECT_TRUE(sm->IsPlaying(SoundID::Jump));
    // The checks straddle the start at 0.5 s: 0.4 s is still before it, and the further 0.2 s
    // brings the clock to 0.6 s. Neither depends on the exact frame of the start.
    Seconds(0.4);
    EXPECT_EQ(Source(SoundID::Jump).time(), 0.f);
    Seconds(0.2);
    EXPECT_GT(Source(SoundID::Jump).time(), 0.f);
    // New ignores the delay.
    sm->StopSound(SoundID::Jump);
    // A delayed sound counts as playing, so with the 2 s kept Coin would still be reported after
    // its own length plus 0.05 s. That it has ended by then shows it began at once.
    sm->PlaySound(SoundID::Coin, SoundType::New, 2.f);
    Frames(1);
    EXPECT_TRUE(sm->IsPlaying(SoundID::Coin));
    Seconds(Source(SoundID::Coin).clip->length() + 0.05);
    EXPECT_FALSE(sm->IsPlaying(SoundID::Coin));
}

TEST_F(SoundManagerTest, EffectsOffRefuseAndHideWhatStillSounds) {
    sm->PlaySound(SoundID::Burning, SoundType::Loop);
    sm->SetFXEnable(false);
    // The default passed is the opposite of the value expected, so a preference that was never
    // written fails the check. The other preference checks do the same.
    EXPECT_EQ(PlayerPrefs::GetInt("SoundFX", 1), 0);
    EXPECT_FALSE(sm->PlaySound(SoundID::Smash, SoundType::Replace));
    // With effects off the manager answers false for a loop whose source is still running, so its
    // IsPlaying and the source's isPlaying are not interchangeable.
    EXPECT_FALSE(sm->IsPlaying(SoundID::Burning));
    EXPECT_TRUE(Source(SoundID::Burning).isPlaying());
    sm->SetFXEnable(true);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundFX", 0), 1);
    // Nothing in this test asks for ButtonOpen; switching effects on starts it.
    EXPECT_TRUE(sm->IsPlaying(SoundID::ButtonOpen));
}

TEST_F(SoundManagerTest, IdentifiersWithoutASourcePlayNothing) {
    // Takes in music tracks, the Count marker and values outside the enum on both sides. For
    // StopSound the check is only that the call returns.
    for (SoundID id : {SoundID::MainMenu, SoundID::MainGame6, SoundID::Count, static_cast<SoundID>(-1),
                       static_cast<SoundID>(500)}) {
        EXPECT_FALSE(sm->PlaySound(id, SoundType::Replace));
        EXPECT_FALSE(sm->IsPlaying(id));
        sm->StopSound(id);
    }
}

TEST_F(SoundManagerTest, StopAllSoundsSilencesEveryEffect) {
    sm->PlaySound(SoundID::Flying, SoundType::Loop);
    sm->PlaySound(SoundID::Spider1, SoundType::Loop);
    sm->PlaySound(SoundID::Roar, SoundType::New);
    sm->StopAllSounds();
    for (auto& [id, source] : sm->soundLookup) EXPECT_FALSE(source->isPlaying()) << SoundName(id);
}

TEST_F(SoundManagerTest, SwitchingMusicOnPlaysTheFirstLevelTrackWithAOneSecondFadeIn) {
    sm->SetMusicEnable(false);
    Seconds(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Music", 1), 0);
    EXPECT_FALSE(sm->PlayMusic(SoundID::MainGame2, true));
    log.clear();
    sm->SetMusicEnable(true);
    EXPECT_EQ(PlayerPrefs::GetInt("Music", 0), 1);
    EXPECT_EQ(MusicClip(), "MainGame1");
    EXPECT_TRUE(sm->musicSource->isPlaying());
    EXPECT_GE(sm->musicTimer, 40.f);
    EXPECT_LE(sm->musicTimer, 60.f);
    EXPECT_TRUE(Logged("Play music MainGame1"));
    EXPECT_TRUE(Logged("Fade in music ..."));
    Seconds(0.5);
    // Half of the 1 s fade gives about 0.5. The next 0.6 s brings the total to 1.1 s, past the
    // end, so the volume is full and no fade is left running.
    EXPECT_NEAR(MusicVolume(), 0.5f, 0.05f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.f);
    EXPECT_EQ(sm->activeFadeCount(), 0);
}

TEST_F(SoundManagerTest, RandomChangeFadesOutThenInAndFollowsTheBossLevels) {
    // Level 10 makes the choice certain. All three changes pick MainGame5, and the later ones fade
    // out and in although that track is already playing.
    UserData::Instance()->currentLevel = 10;
    for (int change = 0; change < 3; ++change) {
        log.clear();
        // A frame lasts about 0.0167 s, so the 0.001 s left runs out within the next one and
        // forces the change.
        sm->musicTimer = 0.001f;
        Frames(1);
        EXPECT_GE(sm->musicTimer, 59.9f);
        EXPECT_LE(sm->musicTimer, 90.f);
        EXPECT_TRUE(Logged("Play music: MainGame5"));
        Seconds(1.5);
        EXPECT_NEAR(MusicVolume(), 0.5f, 0.05f) << "half way through the 3 s fade-out";
        // Brings the total to 3.1 s, just past the fade-out, where the new clip has been put in;
        // the following 3.1 s cover its fade-in.
        Seconds(1.6);
        EXPECT_EQ(MusicClip(), "MainGame5");
        Seconds(3.1);
        EXPECT_FLOAT_EQ(MusicVolume(), 1.f);
    }
}

TEST_F(SoundManagerTest, AChangeOnItsWayDoesNotRestartMusicThatWasStoppedOrSwitchedOff) {
    for (int variant = 0; variant < 2; ++variant) {
        sm->SetMusicEnable(true);
        Seconds(1.5);
        sm->musicTimer = 0.001f;
        Frames(1);  // a random change: 3 s out, then the new track
        // One second into the 3 s fade-out the music is stopped or switched off. The 6 s that
        // follow outlast the remaining 2 s and a full 3 s fade-in, so a change that still went
        // ahead would show as a volume above 0.
        Seconds(1);
        if (variant == 0) sm->StopMusic();
        else sm->SetMusicEnable(false);
        Seconds(6);
        EXPECT_FLOAT_EQ(MusicVolume(), 0.f) << (variant == 0 ? "stopped" : "switched off");
    }
}

TEST_F(SoundManagerTest, FadesHoldWhileTimeStands) {
    sm->StopMusic();
    Seconds(0.5);
    const float v = MusicVolume();
    EXPECT_NEAR(v, 0.5f, 0.05f);
    Time::SetTimeScale(0);
    Seconds(2);
    // Exact equality is intended: at a time scale of 0 the 120 frames must not move the fade at
    // all.
    EXPECT_EQ(MusicVolume(), v);
    Time::SetTimeScale(1);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.f);
}

TEST_F(SoundManagerTest, VolumesClampAndApply) {
    sm->SetSoundVolume(1.7f);
    EXPECT_EQ(sm->SoundVolume(), 1.f);
    sm->SetSoundVolume(0.25f);
    for (auto& [id, source] : sm->soundLookup) EXPECT_EQ(source->volume(), 0.25f);
    sm->SetMusicVolume(-2.f);
    EXPECT_EQ(sm->MusicVolume(), 0.f);
    // The unqualified call is the fixture's helper and reads the source's actual volume, while the
    // line above reads the manager's setting. Both have to follow the clamp.
    EXPECT_EQ(MusicVolume(), 0.f);
}

// Runs a function from inside a frame, as scene code does.
class FrameHook : public Component {
public:
    std::function<void()> fn;
    void Update() override {
        // The comma runs the function and then clears it, so it fires in one frame only.
        if (fn) fn(), fn = nullptr;
    }
};

TEST_F(SoundManagerTest, ASecondManagerDestroysItself) {
    GameObject::Create("Hook")->AddComponent<FrameHook>()->fn = [] {
        GameObject::Create("Duplicate")->AddComponent<SoundManager>();
    };
    // The first frame runs the hook that creates the duplicate; the second leaves room for a
    // destruction that takes effect later.
    Frames(2);
    EXPECT_EQ(SoundManager::Instance(), sm);
    EXPECT_EQ(GameObject::Find("Duplicate"), nullptr);
}

// A window in the background (focus lost or minimised) plays quieter until it is back.
TEST_F(SoundManagerTest, TheWindowInTheBackgroundDucksEverything) {
    const struct {
        Uint8 event;
        bool ducked;
    } steps[] = {{SDL_WINDOWEVENT_FOCUS_LOST, true}, {SDL_WINDOWEVENT_FOCUS_GAINED, false},
                 {SDL_WINDOWEVENT_MINIMIZED, true}, {SDL_WINDOWEVENT_RESTORED, false}};
    // Each step after the first expects the opposite of the state before it, so an event that is
    // ignored cannot pass unnoticed.
    for (const auto& step : steps) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = step.event;
        EventHub::Dispatch(e);
        EXPECT_EQ(AudioSystem::ducked(), step.ducked) << int(step.event);
    }
}

}  // namespace
