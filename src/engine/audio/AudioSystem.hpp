#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/SoundBank.hpp"
#include "engine/core/EngineSystem.hpp"

class AudioClip;

struct AudioConfig {
    bool mute = false;          // --mute and headless runs: no device at all
    std::string soundFolder;    // recipes (bank.json ...); empty: no bank
    std::string cacheFolder;    // the game's cache folder; empty: rendered clips are not kept
    bool useCache = true;       // keep rendered clips under <cache folder>/soundcache
    bool driverMessages = false;  // let the sound driver print its own lines (ALSA's, on Linux)
};

// The sound device and the game's sound bank. Without audio hardware the game runs silent: the
// sources keep their state, nothing is heard, and the log says so once.
class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(AudioConfig config);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Instance() { return instance_; }
    // A device is open and sounds are heard.
    static bool DeviceOpen() { return deviceOpen_; }
    static float MasterVolume() { return master_; }
    static void SetMasterVolume(float v);
    // Everything plays quieter while the window is in the background (focus lost, minimised).
    static bool ducked() { return ducked_; }
    static void SetDucked(bool on);
    static constexpr float kDuckedLevel = 0.3f;  // of full loudness
    // A clip of the bank by name, or null (no system, or no such clip).
    static std::shared_ptr<AudioClip> Clip(const std::string& name);

    const SoundBank& bank() const { return bank_; }
    SoundBank& bank() { return bank_; }
    // Hands samples loaded or rendered in the background to their clips.
    void OnFrameBegin() override { Adopt(false); }
    // Waits until every clip has its samples (tests, benchmarks).
    void FinishLoading() { Adopt(true); }
    // Empty when the bank loaded; else one line naming the recipe file and field.
    const std::string& loadError() const { return loadError_; }
    // Where rendered clips are kept inside the game's cache folder.
    static std::string CacheFolderIn(const std::string& cacheFolder);

    // Mixer channels available to sources at once.
    static constexpr int kChannels = 96;
    static constexpr int kDeviceBufferFrames = 1024;

private:
    bool OpenDevice(bool driverMessages);
    void Adopt(bool wait);

    static inline AudioSystem* instance_ = nullptr;
    static inline bool deviceOpen_ = false;
    static inline float master_ = 1.f;
    static inline bool ducked_ = false;
    int windowEvents_ = 0;  // EventHub token
    bool sdlAudio_ = false;
    // The clips are known (with their lengths) at once; their samples are read from the cache or
    // rendered by a second bank on a thread of its own, so that the first frame never waits.
    SoundBank bank_;
    SoundBank loader_;
    std::thread loading_;
    std::atomic<bool> loaded_{false};
    bool adopted_ = false;  // every clip has what the loader made
    std::string loadError_;
};
