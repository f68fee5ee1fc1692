#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/MusicStream.hpp"
#include "engine/audio/SoundBank.hpp"
#include "engine/audio/Synth.hpp"

namespace {

constexpr const char* kTheme = R"({"tempo": 120, "instruments": {"bass": {"octave": 2}},
    "sections": {"A": {"bars": 1, "chords": "Am", "bass": "1*4 5*4 8*4 5*4"}}, "order": ["A"]})";

// A sound folder with one effect and one two-second track.
struct Bank {
    std::string dir;
    Bank() {
        char tmpl[] = "/tmp/zorvan-stream-XXXXXX";
        dir = mkdtemp(tmpl);
        std::filesystem::create_directories(dir + "/music");
        std::ofstream(dir + "/bank.json") << R"({"effects": ["fx.json"], "music": ["music/Theme.json"]})";
        std::ofstream(dir + "/fx.json") << R"({"Blip": {"layers": [{"freq": 880, "length": 0.05}]}})";
        std::ofstream(dir + "/music/Theme.json") << kTheme;
    }
    ~Bank() { std::filesystem::remove_all(dir); }
    std::string cache() const { return dir + "/cache"; }
    std::string ThemeFile() const {
        for (const auto& e : std::filesystem::directory_iterator(cache()))
            if (e.path().filename().string().starts_with("Theme-")) return e.path().string();
        return {};
    }
};

PcmSamples RenderTheme() {
    synth::Track track;
    std::string error;
    EXPECT_TRUE(synth::ParseTrack(nlohmann::json::parse(kTheme), "Theme", "Theme.json", track, error)) << error;
    return synth::ToPcm16(synth::RenderTrack(track));
}

std::vector<int16_t> ReadSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> out(bytes.size() / sizeof(int16_t));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(int16_t));
    return out;
}

}  // namespace

// A cached track is not held: it plays from its file, which holds exactly its render. A damaged
// file is rendered again; without a cache the track stays in memory.
TEST(MusicStream, CachedTracksPlayFromTheirFilesAndADamagedOneIsMadeAgain) {
    Bank bank;
    const PcmSamples theme = RenderTheme();
    {
        SoundBank first;
        std::string error;
        ASSERT_TRUE(first.Load(bank.dir, bank.cache(), true, error)) << error;
        EXPECT_EQ(first.stats().rendered, 2);
        const auto clip = first.Get("Theme");
        EXPECT_TRUE(clip->streamed());
        EXPECT_TRUE(clip->samples().empty()) << "a cached track is not held in memory";
        EXPECT_EQ(clip->sampleCount(), theme.size());
        const std::vector<int16_t> file = ReadSamples(clip->streamFile());
        ASSERT_EQ(file.size(), theme.size() + 4) << "the samples and their digest";
        EXPECT_TRUE(std::equal(theme.begin(), theme.end(), file.begin()));
        EXPECT_FALSE(first.Get("Blip")->streamed()) << "effects stay in memory";
    }
    {
        std::fstream f(bank.ThemeFile(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(long(theme.size()));
        f.put('\x5a');
    }
    for (const char* when : {"damaged", "mended"}) {
        SCOPED_TRACE(when);
        SoundBank again;
        std::string error;
        ASSERT_TRUE(again.Load(bank.dir, bank.cache(), true, error, true)) << error;
        const bool damaged = std::string(when) == "damaged";
        EXPECT_EQ(again.stats().deferred, damaged ? 1 : 0);
        EXPECT_EQ(again.stats().fromCache, damaged ? 1 : 2);
        again.Finish();
        EXPECT_TRUE(again.Get("Theme")->streamed());
        const std::vector<int16_t> file = ReadSamples(again.Get("Theme")->streamFile());
        EXPECT_TRUE(std::equal(theme.begin(), theme.end(), file.begin()));
    }
    SoundBank uncached;
    std::string error;
    ASSERT_TRUE(uncached.Load(bank.dir, "", true, error)) << error;
    EXPECT_FALSE(uncached.Get("Theme")->streamed());
    EXPECT_TRUE(std::ranges::equal(uncached.Get("Theme")->samples(), theme));
}

// Through a real (file-writing) sound device: the streamed track is heard sample for sample as the
// same samples played on a mixer channel at the same volume, across its loop seam too.
TEST(MusicStream, AStreamedTrackSoundsExactlyLikeTheSameSamplesOnAChannel) {
    Bank bank;
    const std::string out = bank.dir + "/device.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);  // ms between device buffers: faster than real time
    constexpr int kVolume = 77;             // mixer scale, of 128
    {
        AudioConfig config;
        config.soundFolder = bank.dir;
        config.cacheFolder = bank.dir;
        AudioSystem audio(config);
        if (!AudioSystem::DeviceOpen()) GTEST_SKIP() << "no file-writing sound driver in this SDL";
        ASSERT_TRUE(AudioSystem::Clip("Theme")) << "every clip is known before its samples arrive";
        EXPECT_FLOAT_EQ(AudioSystem::Clip("Theme")->length(), 2.f);
        audio.FinishLoading();
        const auto streamed = audio.bank().Get("Theme");
        ASSERT_TRUE(streamed->streamed());
        auto held = std::make_shared<AudioClip>("Held", streamed->length());
        held->SetSamples(RenderTheme());

        // Lets the device write `seconds` more of sound (however busy the machine is).
        auto play = [&](double seconds) {
            std::error_code ec;
            const auto start = std::filesystem::file_size(out, ec);
            const auto want = start + uintmax_t(seconds * synth::kSampleRate) * 4;
            for (int wait = 0; wait < 400 && std::filesystem::file_size(out, ec) < want; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
        };
        ASSERT_TRUE(MusicStream::Play(streamed, true, kVolume));
        EXPECT_TRUE(MusicStream::Playing(streamed.get()));
        play(2.0 * streamed->length() + 0.5);
        MusicStream::Stop(streamed.get());
        EXPECT_FALSE(MusicStream::Playing(streamed.get()));
        play(0.5);
        const int channel = Mix_PlayChannel(-1, held->chunk(), -1);
        ASSERT_GE(channel, 0);
        Mix_Volume(channel, kVolume);
        play(1.0);
        Mix_HaltChannel(channel);
    }
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    unsetenv("SDL_AUDIODRIVER");

    // Two stretches of sound with silence between them; the channel's may start a buffer late
    // (its volume is set just after it starts), so both are compared from their second buffer.
    const std::vector<int16_t> heard = ReadSamples(out);
    std::vector<std::vector<int16_t>> stretches;
    size_t i = 0;
    while (i < heard.size()) {
        while (i < heard.size() && heard[i] == 0) ++i;
        size_t end = i, quiet = 0;
        while (end < heard.size() && quiet < 8192) quiet = heard[end++] == 0 ? quiet + 1 : 0;
        if (end > i + 16384) stretches.emplace_back(heard.begin() + long(i), heard.begin() + long(end - quiet));
        i = end;
    }
    ASSERT_EQ(stretches.size(), 2u);
    const size_t loop = RenderTheme().size();
    ASSERT_GT(stretches[0].size(), loop + 8192) << "the stream played past its loop seam";
    const size_t skip = size_t(AudioSystem::kDeviceBufferFrames) * 2;
    const std::vector<int16_t> channel(stretches[1].begin() + long(skip), stretches[1].end());
    // Where the channel's stretch sits in the track.
    const std::vector<int16_t> probe(channel.begin(), channel.begin() + 4096);
    const auto at = std::search(stretches[0].begin(), stretches[0].end(), probe.begin(), probe.end());
    ASSERT_NE(at, stretches[0].end()) << "the channel's sound is not in the stream's";
    const size_t offset = size_t(at - stretches[0].begin());
    size_t compared = 0;
    for (size_t k = 0; k < channel.size() && offset + k < stretches[0].size(); ++k, ++compared)
        ASSERT_EQ(channel[k], stretches[0][offset + k]) << "sample " << k;
    // The stream continues its loop exactly: its first and its second pass agree.
    for (size_t k = 0; k + loop < stretches[0].size(); ++k) ASSERT_EQ(stretches[0][k], stretches[0][k + loop]) << k;
    EXPECT_GT(compared, size_t(16384));
}
