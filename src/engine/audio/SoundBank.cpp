#include "engine/audio/SoundBank.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/MappedSamples.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/core/JsonLimits.hpp"
#include "engine/platform/AssetFile.hpp"

using nlohmann::json;

namespace {

constexpr size_t kMaxRecipeBytes = size_t{4} << 20;

struct Job {
    std::string name;
    std::string key;  // cache key: hash of the recipe and the synthesiser version
    bool isTrack = false;
    synth::Effect effect;
    synth::Track track;
    std::shared_ptr<AudioClip> clip;
    PcmSamples pcm;
    std::unique_ptr<MappedSamples> mapped;  // a cached effect plays from its file
    std::string streamFile;  // a cached track plays from here
    size_t streamSamples = 0;
    bool cached = false;
};

std::string HashKey(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    h = (h ^ uint64_t(synth::kVersion)) * 1099511628211ull;
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Stem(const std::string& path) {
    std::string b = BaseName(path);
    const size_t dot = b.rfind('.');
    return dot == std::string::npos ? b : b.substr(0, dot);
}

// A cached clip is its samples followed by a 64-bit digest of them: a file cut short, grown or
// scribbled on is rendered again instead of being played as noise. The digest runs block by
// block, so a streamed track is checked without holding it.
struct CacheDigest {
    uint64_t h;
    explicit CacheDigest(size_t samples) : h(0x9E3779B97F4A7C15ull ^ samples) {}
    // Every block but the last is a whole number of 8-byte words.
    void Add(const void* data, size_t n) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t w = 0;
            std::memcpy(&w, bytes + i, 8);
            h = (h ^ w) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 29;
        }
        for (; i < n; ++i) h = (h ^ bytes[i]) * 0x100000001B3ull;
    }
    uint64_t Value() const { return h ^ (h >> 32); }
    static uint64_t Of(const PcmSamples& pcm) {
        CacheDigest d(pcm.size());
        d.Add(pcm.data(), pcm.size() * sizeof(int16_t));
        return d.Value();
    }
};

// The cache is a folder of the user's (never inside the game's package): plain files.
FILE* OpenCache(const std::string& path, size_t expectedSamples) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    const bool sized = std::fseek(f, 0, SEEK_END) == 0 &&
                       std::ftell(f) == long(expectedSamples * sizeof(int16_t) + sizeof(uint64_t)) &&
                       std::fseek(f, 0, SEEK_SET) == 0;
    if (!sized) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

bool ReadCache(const std::string& path, size_t expectedSamples, PcmSamples& out) {
    FILE* f = OpenCache(path, expectedSamples);
    if (!f) return false;
    uint64_t stored = 0;
    out.resize(expectedSamples);
    const bool ok = std::fread(out.data(), sizeof(int16_t), expectedSamples, f) == expectedSamples &&
                    std::fread(&stored, sizeof stored, 1, f) == 1 && stored == CacheDigest::Of(out);
    std::fclose(f);
    if (!ok) out = PcmSamples();
    return ok;
}

// Checks a cached track block by block (for streaming it from the file).
bool VerifyCache(const std::string& path, size_t expectedSamples) {
    FILE* f = OpenCache(path, expectedSamples);
    if (!f) return false;
    constexpr size_t kBlock = size_t{32} << 10;  // samples
    std::unique_ptr<int16_t[]> block(new int16_t[kBlock]);
    CacheDigest digest(expectedSamples);
    bool ok = true;
    for (size_t left = expectedSamples; ok && left > 0;) {
        const size_t n = std::min(left, kBlock);
        ok = std::fread(block.get(), sizeof(int16_t), n, f) == n;
        if (ok) digest.Add(block.get(), n * sizeof(int16_t));
        left -= n;
    }
    uint64_t stored = 0;
    ok = ok && std::fread(&stored, sizeof stored, 1, f) == 1 && stored == digest.Value();
    std::fclose(f);
    return ok;
}

// A cached effect plays from its file mapped into memory where the system can map it, so that
// only what a level plays takes up memory; else from a copy read into memory.
bool LoadCachedEffect(const std::string& path, size_t samples, std::unique_ptr<MappedSamples>& mapped, PcmSamples& pcm) {
    if (VerifyCache(path, samples) && (mapped = MappedSamples::Map(path, samples))) return true;
    return ReadCache(path, samples, pcm);
}

// Written aside and renamed, so that a crash never leaves half a clip behind. `fill` writes the
// samples (through `put`, any number of blocks whose sizes are multiples of 4 samples).
template <class Fill>
bool WriteCacheWith(const std::string& path, size_t samples, Fill&& fill) {
    const std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    CacheDigest digest(samples);
    bool ok = true;
    fill([&](const int16_t* data, size_t n) {
        digest.Add(data, n * sizeof(int16_t));
        ok = ok && std::fwrite(data, sizeof(int16_t), n, f) == n;
    });
    const uint64_t value = digest.Value();
    ok = ok && std::fwrite(&value, sizeof value, 1, f) == 1;
    if (std::fclose(f) != 0 || !ok) {
        std::remove(tmp.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

bool WriteCache(const std::string& path, const PcmSamples& pcm) {
    return WriteCacheWith(path, pcm.size(), [&](auto put) { put(pcm.data(), pcm.size()); });
}

// A rendered track goes to the cache as 16-bit a block at a time, never as a second whole copy.
bool WriteCache(const std::string& path, const std::vector<float>& stereo) {
    return WriteCacheWith(path, stereo.size(), [&](auto put) {
        constexpr size_t kBlock = 4096;  // samples
        int16_t block[kBlock];
        for (size_t at = 0; at < stereo.size(); at += kBlock) {
            const size_t n = std::min(kBlock, stereo.size() - at);
            for (size_t i = 0; i < n; ++i) block[i] = synth::ToSample(stereo[at + i]);
            put(block, n);
        }
    });
}

// Rendering leaves megabytes of freed float buffers in the allocator's per-thread pools; give
// them back to the system rather than carry them through the game.
void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

size_t FramesOf(float seconds, bool track) {
    return track ? size_t(std::llround(double(seconds) * synth::kSampleRate))
                 : size_t(std::ceil(seconds * synth::kSampleRate));
}

}  // namespace

// Renders one track; once it is safely in the cache it plays from there instead of memory.
SoundBank::Finished SoundBank::RenderTrackJob(const std::shared_ptr<AudioClip>& clip, const synth::Track& track,
                                              const std::string& cachePath) {
    Finished f;
    f.clip = clip;
    const std::vector<float> mix = synth::RenderTrack(track);
    if (!cachePath.empty() && WriteCache(cachePath, mix)) {
        f.streamFile = cachePath;
        f.streamSamples = mix.size();
    } else {
        f.pcm = synth::ToPcm16(mix);
    }
    return f;
}

bool SoundBank::ReadFile(const std::string& path, std::string& out) {
    std::string why;
    return ReadAssetFile(path, out, why, kMaxRecipeBytes);
}

std::shared_ptr<AudioClip> SoundBank::Get(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

SoundBank::~SoundBank() { Clear(); }

void SoundBank::Clear() {
    if (background_.joinable()) background_.join();
    finished_.clear();
    outstanding_ = 0;
    clips_.clear();
    stats_ = Stats{};
}

void SoundBank::AdoptSamples(SoundBank& other) {
    for (auto& [name, from] : other.clips_) {
        if (!from->hasSamples()) continue;
        auto it = clips_.find(name);
        if (it == clips_.end() || it->second->hasSamples()) continue;
        if (from->streamed()) it->second->SetStream(from->streamFile(), from->sampleCount());
        else if (from->mapped()) it->second->SetMapped(from->TakeMapped());
        else it->second->SetSamples(from->TakeSamples());
    }
}

bool SoundBank::Poll() {
    if (outstanding_ == 0) return false;
    std::vector<Finished> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done.swap(finished_);
    }
    for (Finished& f : done) {
        if (!f.streamFile.empty()) f.clip->SetStream(std::move(f.streamFile), f.streamSamples);
        else f.clip->SetSamples(std::move(f.pcm));
        --outstanding_;
    }
    if (outstanding_ == 0 && background_.joinable()) background_.join();
    return outstanding_ > 0;
}

void SoundBank::Finish() {
    if (background_.joinable()) background_.join();
    Poll();
}

bool SoundBank::Load(const std::string& folder, const std::string& cacheFolder, bool withSamples, std::string& error,
                     bool deferMusic) {
    Clear();
    const auto t0 = std::chrono::steady_clock::now();
    stats_ = Stats{};
    error.clear();
    std::vector<Job> jobs;
    auto parse = [&](const std::string& rel, json& out) {
        std::string text, why;
        if (!ReadAssetFile(folder + "/" + rel, text, why, kMaxRecipeBytes)) {
            error = rel + ": cannot read the file: " + why;
            return false;
        }
        if (JsonLimits::NestingDepth(text) > JsonLimits::kMaxDepth) {
            error = rel + ": nested deeper than " + std::to_string(JsonLimits::kMaxDepth) + " levels";
            return false;
        }
        out = json::parse(text, nullptr, false);
        if (out.is_discarded()) {
            error = rel + ": not valid JSON";
            return false;
        }
        return true;
    };
    json index;
    if (!parse("bank.json", index)) return false;
    // A bank that names no effects would leave the game silent without a word.
    if (!index.is_object()) {
        error = "bank.json: expected an object with the lists \"effects\" and \"music\"";
        return false;
    }
    if (!index.contains("effects") || !index["effects"].is_array() || index["effects"].empty()) {
        error = "bank.json: effects: expected a non-empty list of file names";
        return false;
    }
    auto list = [&](const char* key, std::vector<std::string>& out) {
        if (!index.contains(key)) return true;
        const json& v = index[key];
        if (!v.is_array()) {
            error = std::string("bank.json: ") + key + ": expected a list of file names";
            return false;
        }
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_string()) {
                error = std::string("bank.json: ") + key + "[" + std::to_string(i) + "]: expected a file name";
                return false;
            }
            out.push_back(v[i].get<std::string>());
        }
        return true;
    };
    std::vector<std::string> effectFiles, musicFiles;
    if (!list("effects", effectFiles) || !list("music", musicFiles)) return false;
    bool ok = true;
    for (const std::string& file : effectFiles) {
        json j;
        if (!parse(file, j)) return false;
        if (!j.is_object()) {
            error = file + ": expected an object of named recipes";
            return false;
        }
        for (auto it = j.begin(); it != j.end() && ok; ++it) {
            Job job;
            job.name = it.key();
            ok = synth::ParseEffect(it.value(), it.key(), BaseName(file), job.effect, error);
            if (ok) {
                job.key = HashKey(it.value().dump());
                job.clip = std::make_shared<AudioClip>(job.name, synth::EffectSeconds(job.effect));
                jobs.push_back(std::move(job));
            }
        }
        if (!ok) break;
    }
    for (size_t f = 0; ok && f < musicFiles.size(); ++f) {
        json j;
        if (!parse(musicFiles[f], j)) return false;
        Job job;
        job.name = Stem(musicFiles[f]);
        job.isTrack = true;
        ok = synth::ParseTrack(j, job.name, BaseName(musicFiles[f]), job.track, error);
        if (ok) {
            job.key = HashKey(j.dump());
            job.clip = std::make_shared<AudioClip>(job.name, job.track.seconds());
            jobs.push_back(std::move(job));
        }
    }

    if (withSamples) {
        std::error_code ec;
        if (!cacheFolder.empty()) std::filesystem::create_directories(cacheFolder, ec);
        const bool caching = !cacheFolder.empty() && std::filesystem::is_directory(cacheFolder, ec);
        auto cachePath = [&](const Job& j) { return cacheFolder + "/" + j.name + "-" + j.key + ".pcm"; };
        // Each job reads its clip back from the cache or renders (and caches) it, in parallel.
        // Cached tracks are only checked: they play straight from their files. Tracks to render
        // wait and go one at a time, so that a first start never holds several half-made tracks.
        std::vector<Job*> work;
        for (Job& j : jobs) work.push_back(&j);
        std::stable_sort(work.begin(), work.end(), [](Job* a, Job* b) { return a->isTrack && !b->isTrack; });
        const unsigned threads = std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(), 8u));
        std::atomic<size_t> next{0};
        std::mutex pendingLock;
        std::vector<Job*> pendingTracks;
        auto run = [&] {
            for (size_t i; (i = next.fetch_add(1)) < work.size();) {
                Job& j = *work[i];
                const size_t samples = FramesOf(j.clip->length(), j.isTrack) * 2;
                if (caching && j.isTrack && VerifyCache(cachePath(j), samples)) {
                    j.cached = true;
                    j.streamFile = cachePath(j);
                    j.streamSamples = samples;
                    continue;
                }
                if (caching && !j.isTrack && LoadCachedEffect(cachePath(j), samples, j.mapped, j.pcm)) {
                    j.cached = true;
                    continue;
                }
                if (j.isTrack) {
                    std::lock_guard<std::mutex> lock(pendingLock);
                    pendingTracks.push_back(&j);
                    continue;
                }
                j.pcm = synth::ToPcm16(synth::RenderEffect(j.effect));
                // Once cached it plays from the file, as it will on the next start: the copy goes.
                if (caching && WriteCache(cachePath(j), j.pcm) && (j.mapped = MappedSamples::Map(cachePath(j), j.pcm.size())))
                    j.pcm = PcmSamples();
            }
        };
        std::vector<std::thread> pool;
        for (unsigned t = 1; t < threads && t < work.size(); ++t) pool.emplace_back(run);
        run();
        for (std::thread& t : pool) t.join();
        ReturnFreedMemory();
        // In file order, whoever finished first.
        std::sort(pendingTracks.begin(), pendingTracks.end(), [](const Job* a, const Job* b) { return a < b; });
        int rendered = 0;
        for (const Job& j : jobs) rendered += j.cached ? 0 : 1;
        if (!deferMusic) {
            for (Job* j : pendingTracks) {
                Finished f = RenderTrackJob(j->clip, j->track, caching ? cachePath(*j) : std::string());
                j->pcm = std::move(f.pcm);
                j->streamFile = std::move(f.streamFile);
                j->streamSamples = f.streamSamples;
            }
        } else if (!pendingTracks.empty()) {
            rendered -= int(pendingTracks.size());
            struct Deferred {
                std::shared_ptr<AudioClip> clip;
                synth::Track track;
                std::string cachePath;
            };
            std::vector<Deferred> tracks;
            for (Job* j : pendingTracks)
                tracks.push_back(Deferred{j->clip, j->track, caching ? cachePath(*j) : std::string()});
            outstanding_ = int(tracks.size());
            stats_.deferred = outstanding_;
            background_ = std::thread([this, tracks = std::move(tracks)]() mutable {
                for (Deferred& t : tracks) {
                    Finished f = RenderTrackJob(t.clip, t.track, t.cachePath);
                    t.track = synth::Track();
                    {
                        std::lock_guard<std::mutex> lock(mutex_);
                        finished_.push_back(std::move(f));
                    }
                    ReturnFreedMemory();
                }
            });
        }
        if (caching) {
            // Drop renders of recipes that have changed since.
            for (const auto& entry : std::filesystem::directory_iterator(cacheFolder, ec)) {
                const std::string fname = entry.path().filename().string();
                bool current = false;
                for (const Job& j : jobs) current = current || fname == j.name + "-" + j.key + ".pcm";
                // Renders cut off by a crash (.tmp) go too.
                const auto ext = entry.path().extension();
                if (!current && (ext == ".pcm" || ext == ".tmp")) std::filesystem::remove(entry.path(), ec);
            }
        }
        stats_.rendered = rendered;
        stats_.fromCache = int(jobs.size()) - rendered - stats_.deferred;
    }
    for (Job& j : jobs) {
        if (withSamples && !j.streamFile.empty()) j.clip->SetStream(j.streamFile, j.streamSamples);
        else if (withSamples && j.mapped) j.clip->SetMapped(std::move(j.mapped));
        else if (withSamples && !j.pcm.empty()) j.clip->SetSamples(std::move(j.pcm));
        clips_[j.name] = j.clip;
    }
    stats_.clips = int(jobs.size());
    stats_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return ok;
}
