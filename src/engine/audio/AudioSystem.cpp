#include "engine/audio/AudioSystem.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <dlfcn.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/MusicStream.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/backend/EventHub.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"

namespace {
// ALSA prints its complaints (no card, no mixer) straight to stderr; a player needs none of them.
// SDL loads the library by name at run time, so the handler set here is the one it ends up with.
void SilentAlsa(const char*, int, const char*, int, const char*, ...) {}
void QuietenAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!lib) return;
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"))) set(&SilentAlsa);
    // Kept open: the handler must stay in place while SDL uses the library.
}
}  // namespace

AudioSystem::AudioSystem(AudioConfig config) {
    instance_ = this;
    windowEvents_ = EventHub::Subscribe([](const SDL_Event& e) {
        if (e.type != SDL_WINDOWEVENT) return;
        const auto w = e.window.event;
        if (w == SDL_WINDOWEVENT_FOCUS_LOST || w == SDL_WINDOWEVENT_MINIMIZED) SetDucked(true);
        if (w == SDL_WINDOWEVENT_FOCUS_GAINED || w == SDL_WINDOWEVENT_RESTORED) SetDucked(false);
    });
    if (!config.mute) OpenDevice(config.driverMessages);
    if (!config.soundFolder.empty()) {
        if (!bank_.Load(config.soundFolder, std::string(), false, loadError_)) {
            Log::Error("Sound bank: %s", loadError_.c_str());
        } else if (deviceOpen_) {
            // The cache folder is only looked up (and made) when there is something to render.
            const std::string cache = config.useCache ? CacheFolderIn(config.cacheFolder) : std::string();
            loading_ = std::thread([this, folder = config.soundFolder, cache] {
                std::string error;
                loader_.Load(folder, cache, true, error, true);
                loaded_ = true;
            });
        }
    }
}

void AudioSystem::Adopt(bool wait) {
    if (adopted_) return;
    if (loading_.joinable()) {
        if (!wait && !loaded_) return;
        loading_.join();
        const auto& s = loader_.stats();
        Log::Info("Sound bank: %d clips (%d rendered, %d cached, %d tracks rendering) in %.0f ms", s.clips,
                  s.rendered, s.fromCache, s.deferred, s.seconds * 1000.0);
    } else if (!loaded_) {
        return;
    }
    bool more = false;
    if (wait) loader_.Finish();
    else more = loader_.Poll();
    bank_.AdoptSamples(loader_);
    adopted_ = !more;
}

AudioSystem::~AudioSystem() {
    if (loading_.joinable()) loading_.join();
    EventHub::Unsubscribe(windowEvents_);
    SetDucked(false);
    if (deviceOpen_) Mix_HaltChannel(-1);
    MusicStream::StopAll();
    // Clips free their chunks while the device still exists.
    bank_.Clear();
    loader_.Clear();
    if (deviceOpen_) Mix_CloseAudio();
    deviceOpen_ = false;
    if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (instance_ == this) instance_ = nullptr;
}

bool AudioSystem::OpenDevice(bool driverMessages) {
    if (!driverMessages) QuietenAlsa();
    auto open = [] {
        return Mix_OpenAudioDevice(synth::kSampleRate, AUDIO_S16SYS, 2, kDeviceBufferFrames, nullptr, 0) == 0;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("No sound: %s; the game runs silent", SDL_GetError());
        return false;
    }
    sdlAudio_ = true;
    bool ok = open();
    if (!ok) {
        // No sound card: SDL picked a real driver that cannot open. The dummy driver keeps the
        // mixer's calls valid while nothing is heard.
        const std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        sdlAudio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        Log::Warning("No sound device (%s); the game runs silent", why.c_str());
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) {
        Mix_CloseAudio();
        Log::Info("Audio driver 'dummy': the game runs silent");
        return false;
    }
    Mix_AllocateChannels(kChannels);
    deviceOpen_ = true;
    return true;
}

void AudioSystem::SetMasterVolume(float v) { master_ = Mathf::Clamp01(v); }

void AudioSystem::SetDucked(bool on) {
    if (on == ducked_) return;
    ducked_ = on;
    if (deviceOpen_) Mix_MasterVolume(int(std::lround((on ? kDuckedLevel : 1.f) * MIX_MAX_VOLUME)));
}

std::shared_ptr<AudioClip> AudioSystem::Clip(const std::string& name) {
    return instance_ ? instance_->bank_.Get(name) : nullptr;
}

std::string AudioSystem::CacheFolderIn(const std::string& cacheFolder) {
    if (cacheFolder.empty()) return {};
    std::string base = cacheFolder;
    if (base.back() != '/') base.push_back('/');
    return base + "soundcache";
}
