/*
 * Keeps a list of voices, at most one of them the main clip, and moves their positions by real
 * time whether or not the mixer can be heard. Play and PlayOneShot add voices, Advance starts
 * delayed ones, wraps the loop and drops those that have ended. A voice sounds through a mixer
 * channel or the music stream; without either it still runs its full length in silence.
 */
#include "engine/audio/AudioSource.hpp"

#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/MusicStream.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Time.hpp"

AudioSource::~AudioSource() {
    for (Voice& v : voices_) StopChannel(v);
}

void AudioSource::SetVolume(float v) {
    volume_ = Mathf::Clamp01(v);
    for (Voice& voice : voices_) ApplyVolume(voice);
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    for (Voice& voice : voices_) ApplyVolume(voice);
}

void AudioSource::RemoveMain() {
    for (auto it = voices_.begin(); it != voices_.end(); ++it)
        if (it->main) {
            StopChannel(*it);
            voices_.erase(it);
            return;
        }
}

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float seconds) {
    // Done before the clip is checked, so playing with no clip still ends the current main voice.
    RemoveMain();
    if (!clip || clip->length() <= 0) return;
    Voice v;
    v.clip = clip;
    v.main = true;
    // A wait is a negative position: 0.5 s of delay starts at -0.5, and Advance starts the sound
    // on reaching 0.
    v.position = -std::max(0.f, seconds);
    if (v.position >= 0) StartChannel(v);
    voices_.push_back(std::move(v));
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot || oneShot->length() <= 0) return;
    Voice v;
    v.clip = std::move(oneShot);
    v.scale = std::max(0.f, volumeScale);
    StartChannel(v);
    voices_.push_back(std::move(v));
}

void AudioSource::Stop() {
    for (Voice& v : voices_) StopChannel(v);
    voices_.clear();
}

float AudioSource::time() const {
    for (const Voice& v : voices_)
        if (v.main) return std::max(0.f, v.position);
    return 0;
}

void AudioSource::Start() {
    if (playOnAwake && voices_.empty()) Play();
}

void AudioSource::Update() { Advance(Time::unscaledDeltaTime()); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(float seconds) {
    for (size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        const bool waiting = v.position < 0;
        v.position += seconds;
        if (waiting && v.position >= 0) StartChannel(v);
        // Music rendered in the background becomes audible as soon as its samples arrive.
        else if (!Audible(v) && v.main && loop && v.position >= 0 && v.clip->hasSamples() && AudioSystem::DeviceOpen())
            StartChannel(v);
        const float len = v.clip->length();
        if (v.position >= len) {
            if (v.main && loop) {
                // Keeps the overshoot so the loop does not drift: 2.1 s into a 2 s clip becomes
                // 0.1.
                v.position = std::fmod(v.position, len);
                // An audible loop is repeated by the mixer or the stream itself; restarting it
                // here would cut it.
                if (!Audible(v)) StartChannel(v);
            } else {
                StopChannel(v);
                voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
                // The erase moved the next voice into slot i, so i must stay.
                continue;
            }
        }
        ++i;
    }
}

void AudioSource::StartChannel(Voice& v) {
    StopChannel(v);
    if (v.clip->streamed()) {
        v.streaming = MusicStream::Play(v.clip, v.main && loop, MixerVolume(v));
        return;
    }
    Mix_Chunk* chunk = AudioSystem::DeviceOpen() ? v.clip->chunk() : nullptr;
    if (!chunk) return;
    // Asks for the first free channel. If none is free the result is -1 and the voice stays
    // silent.
    v.channel = Mix_PlayChannel(-1, chunk, v.main && loop ? -1 : 0);
    if (v.channel >= 0) ApplyVolume(v);
}

void AudioSource::StopChannel(Voice& v) {
    if (v.streaming) MusicStream::Stop(v.clip.get());
    v.streaming = false;
    if (v.channel >= 0 && AudioSystem::DeviceOpen()) {
        // The channel may have finished and been taken by another sound since.
        if (Mix_GetChunk(v.channel) == v.clip->chunk() && Mix_Playing(v.channel)) Mix_HaltChannel(v.channel);
    }
    v.channel = -1;
}

int AudioSource::MixerVolume(const Voice& v) const {
    // The clamp comes after the product, so a one-shot's scale above 1 can make up for a low
    // volume but not exceed full level. Volume 0.5, scale 0.5 and master 1 give 0.25, or 32 of
    // 128.
    const float level = mute_ ? 0.f : volume_ * v.scale * AudioSystem::MasterVolume();
    return static_cast<int>(std::lround(Mathf::Clamp01(level) * MIX_MAX_VOLUME));
}

void AudioSource::ApplyVolume(Voice& v) const {
    if (!Audible(v) || !AudioSystem::DeviceOpen()) return;
    const int mixerVolume = MixerVolume(v);
    if (v.streaming) MusicStream::SetVolume(v.clip.get(), mixerVolume);
    else Mix_Volume(v.channel, mixerVolume);
}
