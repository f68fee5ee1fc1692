/*
 * Holds a clip's samples in one of three forms: in memory, mapped from a file, or named as a file
 * to stream. The setters go through SetSamples, which clears the other forms first. The mixer
 * chunk is made on demand and only points into the samples, so it is dropped whenever they are
 * replaced or handed over.
 */
#include "engine/audio/AudioClip.hpp"

#include <SDL_mixer.h>

#include "engine/audio/AudioSystem.hpp"

AudioClip::AudioClip(std::string name, float seconds) : name_(std::move(name)), seconds_(seconds) {}

AudioClip::~AudioClip() {
    if (chunk_ && AudioSystem::DeviceOpen()) Mix_FreeChunk(chunk_);
}

std::span<const int16_t> AudioClip::samples() const {
    if (mapped_) return {mapped_->data(), mapped_->size()};
    return {pcm_.data(), pcm_.size()};
}

void AudioClip::SetSamples(PcmSamples pcm) {
    // The chunk borrows the samples: it goes before them.
    if (chunk_ && AudioSystem::DeviceOpen()) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
    pcm_ = std::move(pcm);
    mapped_.reset();
    streamFile_.clear();
    streamSamples_ = 0;
}

void AudioClip::SetMapped(std::unique_ptr<MappedSamples> mapped) {
    SetSamples({});
    pcm_.shrink_to_fit();
    mapped_ = std::move(mapped);
}

PcmSamples AudioClip::TakeSamples() {
    PcmSamples out;
    // The swap keeps the buffer alive in `out` while SetSamples frees the chunk that points into
    // it.
    out.swap(pcm_);
    SetSamples({});
    return out;
}

std::unique_ptr<MappedSamples> AudioClip::TakeMapped() {
    // Freed before the mapping leaves, since its new owner may unmap it at any time.
    if (chunk_ && AudioSystem::DeviceOpen()) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
    return std::move(mapped_);
}

void AudioClip::SetStream(std::string file, size_t sampleCount) {
    SetSamples({});
    pcm_.shrink_to_fit();
    streamFile_ = std::move(file);
    streamSamples_ = sampleCount;
}

// Built on the first call with samples and an open device, then reused.
Mix_Chunk* AudioClip::chunk() const {
    const std::span<const int16_t> pcm = samples();
    if (chunk_ || pcm.empty() || !AudioSystem::DeviceOpen()) return chunk_;
    // The chunk borrows our samples (QuickLoad does not copy, nor write); it never outlives them.
    chunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm.data())),
                               Uint32(pcm.size() * sizeof(int16_t)));
    return chunk_;
}
