#include "engine/audio/MusicStream.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"

namespace {

constexpr size_t kBlockFrames = 2048;  // read per file access: 8 KiB, about 46 ms of sound
constexpr int kBytesPerFrame = 2 * int(sizeof(int16_t));

struct Stream {
    std::shared_ptr<const AudioClip> clip;  // released on the main thread only
    FILE* file = nullptr;
    size_t frames = 0;
    size_t position = 0;  // frames read
    bool loop = false;
    std::atomic<int> volume{MIX_MAX_VOLUME};
    std::atomic<bool> ended{false};
    int16_t block[kBlockFrames * 2];
};

Stream* gStream = nullptr;  // main thread; the audio thread sees it through the mixer's hook

// Audio thread, under the mixer's lock. The stream arrives silent; music is mixed before every
// channel, with the channel's volume rule (master times own volume).
void SDLCALL Feed(void* data, Uint8* out, int len) {
    auto* s = static_cast<Stream*>(data);
    if (!s || s->ended.load(std::memory_order_relaxed)) return;
    const int master = Mix_MasterVolume(-1);
    const int volume = (master * (s->volume.load(std::memory_order_relaxed) * MIX_MAX_VOLUME)) /
                       (MIX_MAX_VOLUME * MIX_MAX_VOLUME);
    int done = 0;
    while (done < len) {
        if (s->position >= s->frames) {
            if (!s->loop || std::fseek(s->file, 0, SEEK_SET) != 0) {
                s->ended = true;
                return;
            }
            s->position = 0;
        }
        const size_t want = std::min({size_t(len - done) / kBytesPerFrame, kBlockFrames, s->frames - s->position});
        if (want == 0) return;
        const size_t got = std::fread(s->block, kBytesPerFrame, want, s->file);
        if (got == 0) {  // the file went short: silence, never noise
            s->ended = true;
            return;
        }
        SDL_MixAudioFormat(out + done, reinterpret_cast<const Uint8*>(s->block), AUDIO_S16SYS,
                           Uint32(got * kBytesPerFrame), volume);
        done += int(got) * kBytesPerFrame;
        s->position += got;
    }
}

void Release(Stream* s) {
    if (!s) return;
    if (s->file) std::fclose(s->file);
    delete s;
}

}  // namespace

bool MusicStream::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, int volume) {
    if (!AudioSystem::DeviceOpen() || !clip || !clip->streamed()) return false;
    FILE* file = std::fopen(clip->streamFile().c_str(), "rb");
    if (!file) return false;
    auto* s = new Stream;
    s->clip = clip;
    s->file = file;
    s->frames = clip->sampleCount() / 2;
    s->loop = loop;
    s->volume = std::clamp(volume, 0, MIX_MAX_VOLUME);
    // Swapped under the mixer's lock: once the hook is set, no callback reads the old stream.
    Mix_HookMusic(Feed, s);
    Release(gStream);
    gStream = s;
    return true;
}

void MusicStream::Stop(const AudioClip* clip) {
    if (!gStream || gStream->clip.get() != clip) return;
    StopAll();
}

void MusicStream::StopAll() {
    if (!gStream) return;
    if (AudioSystem::DeviceOpen()) Mix_HookMusic(nullptr, nullptr);
    Release(gStream);
    gStream = nullptr;
}

void MusicStream::SetVolume(const AudioClip* clip, int volume) {
    if (gStream && gStream->clip.get() == clip) gStream->volume = std::clamp(volume, 0, MIX_MAX_VOLUME);
}

bool MusicStream::Playing(const AudioClip* clip) {
    return gStream && gStream->clip.get() == clip && !gStream->ended.load();
}
