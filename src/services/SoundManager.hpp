#pragma once
#include <map>
#include <memory>
#include <vector>

#include "core/Singleton.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "services/SoundID.hpp"

// Plays every sound of the game by identifier: one looping music source whose track changes by
// cross-fades on a timer, and one source per effect identifier, so that different effects
// overlap while one identifier is restarted, doubled, kept single or looped by its play mode.
class SoundManager : public Singleton<SoundManager> {
public:
    enum class Fade { In = 0, Out = 1 };
    using Clip = std::shared_ptr<const AudioClip>;

    // One clip per identifier; set by the scene, else taken from the sound bank at creation.
#define ZORVAN_SOUND_FIELD(id, field) Clip field;
    ZORVAN_SOUND_IDS(ZORVAN_SOUND_FIELD)
#undef ZORVAN_SOUND_FIELD

    float musicVolume = 1;  // 0..1; write through SetMusicVolume to apply it
    float soundVolume = 1;  // 0..1; write through SetSoundVolume to apply it
    Ref<AudioSource> musicSource;
    std::map<SoundID, Clip> musicLookup;
    std::map<SoundID, Ref<AudioSource>> soundLookup;
    bool isMusicEnabled = true;
    bool isSoundEnabled = true;
    float musicTimer = 0;  // s until the next random music change

    void Awake() override;
    void Update() override;

    bool PlaySound(SoundID soundID, SoundType type = SoundType::Replace, float delay = 0.f);
    bool PlayMusic(SoundID soundID, bool forcePlay);
    void PlayRandomMusic();
    void StopMusic();
    // A scene's own music, asked for as the scene starts: a track already playing goes on
    // untouched, silence gets it with the 1 s fade-in, another track gives way by a change.
    // `hold` keeps the random changes off it (the title's and the map's track).
    void PlaySceneMusic(SoundID track, bool hold);
    // A level's music: its own track on the boss levels, else the level track already playing
    // or a random one of the three.
    void PlayLevelMusic();
    // The track playing or on its way; Count when the music is silent or fading to silence.
    SoundID currentTrack() const { return currentTrack_; }
    bool IsPlaying(SoundID soundID) const;
    void StopSound(SoundID soundID);
    void StopAllSounds();
    void SetMusicEnable(bool isEnable);
    void SetFXEnable(bool isEnable);
    float MusicVolume() const { return musicVolume; }
    void SetMusicVolume(float value);
    float SoundVolume() const { return soundVolume; }
    void SetSoundVolume(float value);
    void FadeAudio(float time, Fade fade);

    // The clip field of an identifier (null reference for Count and out-of-range values).
    Clip* ClipField(SoundID soundID);
    AudioSource* SourceOf(SoundID soundID) const;
    int activeFadeCount() const { return static_cast<int>(fades_.size()); }

    // Seconds of the fade-outs and fade-ins of a track change.
    static constexpr float kChangeFadeSeconds = 3.f;
    static constexpr float kForcedFadeInSeconds = 1.f;
    static constexpr float kStopFadeSeconds = 1.f;
    static constexpr float kSwitchOffFadeSeconds = 0.5f;
    // How often the timer looks again while a scene holds its own track, seconds.
    static constexpr float kHeldTrackRecheckSeconds = 60.f;

private:
    struct FadeJob {
        float start, end, time;
        float progress = 0;
        bool finished = false;
        int64_t createdFrame;
    };
    struct DelayedTrack {
        SoundID track;
        float remaining;  // real seconds
    };
    void StepFade(FadeJob& f, float deltaTime);
    void StartTrack(SoundID track, float fadeIn);

    SoundID PickLevelTrack(bool& keep);

    SoundID currentTrack_ = SoundID::Count;
    SoundID heldTrack_ = SoundID::Count;  // a scene's track the timer leaves alone
    std::vector<FadeJob> fades_;
    std::vector<DelayedTrack> delayed_;
};
