#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/PcmSamples.hpp"

class AudioClip;
namespace synth {
struct Track;
}

// The game's clips by name, built from the recipes of a sound folder:
//   bank.json       {"effects": ["effects.json", ...], "music": ["music/MainMenu.json", ...]}
//   effects files   {"Jump": {recipe}, "Coin": {recipe}, ...}
//   music files     one track each, named after the file.
// Samples are rendered only when asked (a sound device is open) and kept in a cache folder keyed
// by a hash of each recipe, so that later start-ups just read them back. Effects are held in
// memory; music tracks, once cached, are streamed from their files as they play.
class SoundBank {
public:
    SoundBank() = default;
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    struct Stats {
        int clips = 0;
        int rendered = 0;   // made by the synthesiser this time
        int fromCache = 0;  // read back from the cache
        int deferred = 0;   // music still being rendered in the background
        double seconds = 0;
    };

    // On failure `error` is one line naming the file and the field; clips parsed before the
    // problem stay usable.
    // With deferMusic, tracks missing from the cache render in the background after Load
    // returns (their lengths are known at once; Poll hands their samples over), so that even the
    // first start is quick.
    bool Load(const std::string& folder, const std::string& cacheFolder, bool withSamples, std::string& error,
              bool deferMusic = false);
    // Main thread: gives finished background renders to their clips. True while some remain.
    bool Poll();
    // Waits for the background renders and hands them over (tests, benchmarks, shutdown).
    void Finish();
    void Clear();
    // Moves the samples `other` has for clips of the same name that have none yet.
    void AdoptSamples(SoundBank& other);
    std::shared_ptr<AudioClip> Get(const std::string& name) const;
    const std::map<std::string, std::shared_ptr<AudioClip>>& clips() const { return clips_; }
    const Stats& stats() const { return stats_; }

    // Reads a whole file through SDL (works on Android assets too).
    static bool ReadFile(const std::string& path, std::string& out);

private:
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    Stats stats_;
    std::thread background_;
    std::mutex mutex_;
    struct Finished {
        std::shared_ptr<AudioClip> clip;
        PcmSamples pcm;          // in memory, or
        std::string streamFile;  // streamed from the cache
        size_t streamSamples = 0;
    };
    static Finished RenderTrackJob(const std::shared_ptr<AudioClip>& clip, const synth::Track& track,
                                   const std::string& cachePath);
    std::vector<Finished> finished_;  // under mutex_
    int outstanding_ = 0;  // main thread only: deferred clips not yet handed over
};
