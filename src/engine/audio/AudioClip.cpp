#include "engine/audio/AudioClip.hpp"

#include <SDL_mixer.h>

#include "engine/audio/AudioSystem.hpp"

AudioClip::AudioClip(std::string name, float seconds) : name_(std::move(name)), seconds_(seconds) {}

AudioClip::~AudioClip() {
    if (chunk_ && AudioSystem::DeviceOpen()) Mix_FreeChunk(chunk_);
}

void AudioClip::SetSamples(PcmSamples pcm) {
    if (chunk_ && AudioSystem::DeviceOpen()) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
    pcm_ = std::move(pcm);
    streamFile_.clear();
    streamSamples_ = 0;
}

PcmSamples AudioClip::TakeSamples() {
    PcmSamples out;
    out.swap(pcm_);
    SetSamples({});
    return out;
}

void AudioClip::SetStream(std::string file, size_t sampleCount) {
    SetSamples({});
    pcm_.shrink_to_fit();
    streamFile_ = std::move(file);
    streamSamples_ = sampleCount;
}

Mix_Chunk* AudioClip::chunk() const {
    if (chunk_ || pcm_.empty() || !AudioSystem::DeviceOpen()) return chunk_;
    // The chunk borrows our samples (QuickLoad does not copy); it never outlives the clip.
    chunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm_.data())),
                               Uint32(pcm_.size() * sizeof(int16_t)));
    return chunk_;
}
