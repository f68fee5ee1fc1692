#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/PcmSamples.hpp"

struct Mix_Chunk;

// A sound asset: its length is always known (from its recipe); its samples exist only when a
// sound device is open. 44.1 kHz, 16-bit, interleaved stereo. A long clip (music) may instead be
// streamed: its samples stay in a file and are read as it plays.
class AudioClip {
public:
    AudioClip(std::string name, float seconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    float length() const { return seconds_; }
    bool hasSamples() const { return !pcm_.empty() || streamed(); }
    // Samples held in memory (none for a streamed clip).
    const PcmSamples& samples() const { return pcm_; }
    void SetSamples(PcmSamples interleavedStereo);
    // Hands the samples held over (the clip is left without).
    PcmSamples TakeSamples();
    // The clip's samples are the first `sampleCount` samples of the file (in memory: dropped).
    void SetStream(std::string file, size_t sampleCount);
    bool streamed() const { return !streamFile_.empty(); }
    const std::string& streamFile() const { return streamFile_; }
    // Samples held or streamed (both channels).
    size_t sampleCount() const { return streamed() ? streamSamples_ : pcm_.size(); }
    // The mixer's view of the samples; null without samples in memory or without an open device.
    Mix_Chunk* chunk() const;

private:
    std::string name_;
    float seconds_;
    PcmSamples pcm_;
    std::string streamFile_;
    size_t streamSamples_ = 0;
    mutable Mix_Chunk* chunk_ = nullptr;
};
