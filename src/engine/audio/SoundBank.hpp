#pragma once
#include <map>
#include <memory>
#include <string>

class AudioClip;

// The game's clips by name, built from the recipes of a sound folder:
//   bank.json       {"effects": ["effects.json", ...], "music": ["music/MainMenu.json", ...]}
//   effects files   {"Jump": {recipe}, "Coin": {recipe}, ...}
//   music files     one track each, named after the file.
// Samples are rendered only when asked (a sound device is open), in parallel, and kept in a
// cache folder keyed by a hash of each recipe, so that later start-ups just read them back.
class SoundBank {
public:
    struct Stats {
        int clips = 0;
        int rendered = 0;   // made by the synthesiser this time
        int fromCache = 0;  // read back from the cache
        double seconds = 0;
    };

    // On failure `error` is one line naming the file and the field; clips parsed before the
    // problem stay usable.
    bool Load(const std::string& folder, const std::string& cacheFolder, bool withSamples, std::string& error);
    std::shared_ptr<AudioClip> Get(const std::string& name) const;
    const std::map<std::string, std::shared_ptr<AudioClip>>& clips() const { return clips_; }
    const Stats& stats() const { return stats_; }

    // Reads a whole file through SDL (works on Android assets too).
    static bool ReadFile(const std::string& path, std::string& out);

private:
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    Stats stats_;
};
