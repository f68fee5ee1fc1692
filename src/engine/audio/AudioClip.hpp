#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/MappedSamples.hpp"
#include "engine/audio/PcmSamples.hpp"

struct Mix_Chunk;

// A sound asset: its length is always known (from its recipe); its samples exist only when a
// sound device is open. 44.1 kHz, 16-bit, interleaved stereo. A long clip (music) may instead be
// streamed: its samples stay in a file and are read as it plays. A short one may be mapped from
// its file: played from there, it holds no copy.
class AudioClip {
public:
    AudioClip(std::string name, float seconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    float length() const { return seconds_; }
    bool hasSamples() const { return !pcm_.empty() || mapped_ || streamed(); }
    // Samples held or mapped into memory (none for a streamed clip).
    std::span<const int16_t> samples() const;
    void SetSamples(PcmSamples interleavedStereo);
    // The samples are those of a mapped file (samples held are dropped).
    void SetMapped(std::unique_ptr<MappedSamples> mapped);
    bool mapped() const { return mapped_ != nullptr; }
    // Hands the samples held or mapped over (the clip is left without).
    PcmSamples TakeSamples();
    std::unique_ptr<MappedSamples> TakeMapped();
    // The clip's samples are the first `sampleCount` samples of the file (in memory: dropped).
    void SetStream(std::string file, size_t sampleCount);
    bool streamed() const { return !streamFile_.empty(); }
    const std::string& streamFile() const { return streamFile_; }
    // Samples held or streamed (both channels).
    size_t sampleCount() const { return streamed() ? streamSamples_ : samples().size(); }
    // The mixer's view of the samples; null without samples in memory or without an open device.
    Mix_Chunk* chunk() const;

private:
    std::string name_;
    float seconds_;
    PcmSamples pcm_;
    std::unique_ptr<MappedSamples> mapped_;
    std::string streamFile_;
    size_t streamSamples_ = 0;
    mutable Mix_Chunk* chunk_ = nullptr;
};
