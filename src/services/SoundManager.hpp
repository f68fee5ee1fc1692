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

    std::vector<FadeJob> fades_;
    std::vector<DelayedTrack> delayed_;
};
