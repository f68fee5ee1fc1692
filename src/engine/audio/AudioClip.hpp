#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Mix_Chunk;

// A sound asset: its length is always known (from its recipe); its samples exist only when a
// sound device is open. 44.1 kHz, 16-bit, interleaved stereo.
class AudioClip {
public:
    AudioClip(std::string name, float seconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    float length() const { return seconds_; }
    bool hasSamples() const { return !pcm_.empty(); }
    const std::vector<int16_t>& samples() const { return pcm_; }
    void SetSamples(std::vector<int16_t> interleavedStereo);
    // The mixer's view of the samples; null without samples or without an open device.
    Mix_Chunk* chunk() const;

private:
    std::string name_;
    float seconds_;
    std::vector<int16_t> pcm_;
    mutable Mix_Chunk* chunk_ = nullptr;
};
