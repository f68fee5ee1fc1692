#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"

class AudioClip;

// Plays clips from its object. Play (re)starts the source's clip, PlayDelayed starts it after a
// wait, PlayOneShot layers a clip on top without touching what plays; Stop ends everything.
// Playback follows real (unscaled) time. The state is kept here, so that it is the same with a
// sound device, without one and in headless runs; the mixer only makes it audible.
class AudioSource : public Component {
public:
    AudioSource() { voices_.reserve(kVoices); }  // a clip and a few overlapping one-shots
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool m);

    void Play();
    void PlayDelayed(float seconds);
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.f);
    void Stop();
    // True while the main clip or any one-shot is playing or waiting to start.
    bool isPlaying() const { return !voices_.empty(); }
    // Playback position of the main clip, seconds (0 when it is not playing).
    float time() const;
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Advances playback by `seconds` of real time (the component's Update does this each frame).
    void Advance(float seconds);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float position = 0;  // s into the clip; negative while a delayed start waits
        float scale = 1;
        bool main = false;   // the source's own clip (loops, restarts) rather than a one-shot
        int channel = -1;    // mixer channel, -1 when silent
        bool streaming = false;  // heard through the music stream instead of a channel
    };
    void StartChannel(Voice& v);
    void StopChannel(Voice& v);
    void ApplyVolume(Voice& v) const;
    int MixerVolume(const Voice& v) const;  // 0..128
    bool Audible(const Voice& v) const { return v.channel >= 0 || v.streaming; }
    void RemoveMain();

    static constexpr size_t kVoices = 4;
    std::vector<Voice> voices_;
    float volume_ = 1;
    bool mute_ = false;
};
