/*
 * Plays effects through one audio source per sound, and music through a single source whose clip
 * is exchanged. A track change either starts at once with a fade in, or fades the old track out
 * and queues the new one; Update advances the fades, starts queued tracks and picks a random level
 * track when the music timer runs out. A held track suspends that random choice. `currentTrack_`
 * names the track playing or on its way, with Count for none, and decides whether a request needs
 * a change at all.
 */
#include "services/SoundManager.hpp"

#include <algorithm>

#include "core/DesktopSettings.hpp"
#include "core/UserData.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/prefs/PlayerPrefs.hpp"

const char* SoundName(SoundID id) {
    switch (id) {
#define ZORVAN_SOUND_NAME(name, field) \
    case SoundID::name: return #name;
        ZORVAN_SOUND_IDS(ZORVAN_SOUND_NAME)
#undef ZORVAN_SOUND_NAME
    case SoundID::Count: return "Count";
    }
    return "";
}

namespace {
bool IsMusic(SoundID id) {
    const auto v = static_cast<int32_t>(id);
    return v >= 0 && v < kFirstEffectSound;
}
// Music levels with a track of their own.
SoundID TrackForLevel(int32_t level, bool& fixed) {
    fixed = true;
    switch (level) {
    case 6: return SoundID::MainGame4;
    case 10: return SoundID::MainGame5;
    case 15: return SoundID::MainGame6;
    // This track is only a placeholder while `fixed` is false; callers choose for themselves.
    default: fixed = false; return SoundID::MainGame1;
    }
}
}  // namespace

// The sound list expands to one case per identifier, each giving the address of its clip member,
// so a caller can fill the clip as well as read it. Count gives null.
SoundManager::Clip* SoundManager::ClipField(SoundID soundID) {
    switch (soundID) {
#define ZORVAN_SOUND_CASE(name, field) \
    case SoundID::name: return &field;
        ZORVAN_SOUND_IDS(ZORVAN_SOUND_CASE)
#undef ZORVAN_SOUND_CASE
    case SoundID::Count: break;
    }
    return nullptr;
}

// Only effects are in the lookup, so a music identifier gives null, and PlaySound refuses it.
AudioSource* SoundManager::SourceOf(SoundID soundID) const {
    auto it = soundLookup.find(soundID);
    return it == soundLookup.end() ? nullptr : it->second.Get();
}

void SoundManager::Awake() {
    // Decided before the base runs: outside a frame a duplicate is destroyed at once.
    const bool duplicate = instance_ && instance_.Get() != this;
    Singleton<SoundManager>::Awake();
    // A duplicate must not add audio sources or apply the stored switches a second time.
    if (duplicate || !IsTheInstance()) return;
    // Clips the scene left empty come from the game's sound bank.
    for (int32_t i = 0; i < static_cast<int32_t>(SoundID::Count); ++i) {
        const auto id = static_cast<SoundID>(i);
        Clip* field = ClipField(id);
        // The bank is asked by identifier name, not by field name; a clip already set is left
        // alone.
        if (field && !*field) *field = AudioSystem::Clip(SoundName(id));
    }
    // The player's volumes from the settings.
    musicVolume = DesktopSettings::MusicVolume();
    soundVolume = DesktopSettings::SoundVolume();
    AudioSource* music = gameObject()->AddComponent<AudioSource>();
    music->loop = true;
    musicSource = music;
    // The lookups copy the clips, so they are filled only after the empty fields have been.
    for (int32_t i = 0; i < kFirstEffectSound; ++i) musicLookup[static_cast<SoundID>(i)] = *ClipField(static_cast<SoundID>(i));
    for (int32_t i = kFirstEffectSound; i <= kLastEffectSound; ++i) {
        const auto id = static_cast<SoundID>(i);
        AudioSource* source = gameObject()->AddComponent<AudioSource>();
        source->clip = *ClipField(id);
        source->playOnAwake = false;
        source->SetVolume(soundVolume);
        soundLookup[id] = source;
    }
    // The stored switches, effects first, then music.
    UserData::Instance();
    // With effects on this also plays ButtonOpen, so it has to come after the sources are in the
    // lookup.
    SetFXEnable(PlayerPrefs::GetInt("SoundFX", 1) != 0);
    // No track yet: the scene asks for its own as it starts, and a track forced now would only
    // fade out again a moment later.
    isMusicEnabled = PlayerPrefs::GetInt("Music", 1) != 0;
    UserData::Instance()->SetSoundEnable(isMusicEnabled);
    musicTimer = 0;  // a scene that asks for nothing gets a random track on the first frame
}

void SoundManager::Update() {
    const float dt = Time::deltaTime();
    for (size_t i = 0; i < fades_.size();) {
        FadeJob& f = fades_[i];
        // A finished fade is removed on the frame after its last step. The index stays put because
        // the next job moves into its place.
        if (f.finished) {
            fades_.erase(fades_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // FadeAudio has already taken the first step in the frame that created the job; another
        // here would count that frame twice.
        if (f.createdFrame != Time::frameCount()) StepFade(f, dt);
        ++i;
    }
    for (size_t i = 0; i < delayed_.size();) {
        // Queued tracks count unscaled time while fades use scaled time, so a pending change still
        // arrives when game time stands still.
        delayed_[i].remaining -= Time::unscaledDeltaTime();
        if (delayed_[i].remaining <= 0) {
            // Copied out first, because the erase destroys the entry.
            const SoundID track = delayed_[i].track;
            delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
            StartTrack(track, kChangeFadeSeconds);
            continue;
        }
        ++i;
    }
    musicTimer -= dt;
    if (musicTimer <= 0) {
        // While a track is held the timer is only wound up again, so no random track replaces it.
        if (heldTrack_ != SoundID::Count) musicTimer = kHeldTrackRecheckSeconds;
        else PlayRandomMusic();
    }
}

// True means the request was accepted, not that a new sound began: Only and Loop also return it
// when the source was already playing. New ignores `delay`.
bool SoundManager::PlaySound(SoundID soundID, SoundType type, float delay) {
    if (!isSoundEnabled) return false;
    AudioSource* source = SourceOf(soundID);
    if (!source) return false;
    switch (type) {
    case SoundType::Replace:
        source->loop = false;
        if (delay > 0) source->PlayDelayed(delay);
        else source->Play();
        break;
    case SoundType::New:
        source->loop = false;
        source->PlayOneShot(source->clip);
        break;
    case SoundType::Only:
        source->loop = false;
        if (source->isPlaying()) break;
        if (delay > 0) source->PlayDelayed(delay);
        else source->Play();
        break;
    case SoundType::Loop:
        // Set before the playing check, so a sound already running as a single shot is turned into
        // a loop without restarting.
        source->loop = true;
        if (source->isPlaying()) break;
        if (delay > 0) source->PlayDelayed(delay);
        else source->Play();
        break;
    }
    return true;
}

void SoundManager::StartTrack(SoundID track, float fadeIn) {
    AudioSource* music = musicSource.Get();
    auto it = musicLookup.find(track);
    if (!music || it == musicLookup.end() || !it->second) return;  // no clip: the source stays as it was
    music->clip = it->second;
    music->loop = true;
    music->Play();
    currentTrack_ = track;
    Log::Info("Fade in music ...");
    FadeAudio(fadeIn, Fade::In);
}

// False means that music is switched off. An identifier that is not music is accepted but changes
// nothing.
bool SoundManager::PlayMusic(SoundID soundID, bool forcePlay) {
    if (!isMusicEnabled) return false;
    Log::Info("Play music %s", SoundName(soundID));
    if (!IsMusic(soundID)) return true;
    if (forcePlay) {
        StartTrack(soundID, kForcedFadeInSeconds);
    } else {
        Log::Info("Play music: %s", SoundName(soundID));
        // Named before it can be heard, so a scene asking for the same track during the fade out
        // does not queue it again.
        currentTrack_ = soundID;
        FadeAudio(kChangeFadeSeconds, Fade::Out);
        // The wait equals the length of the fade out, so in normal game time the new clip starts
        // as the old one falls silent.
        delayed_.push_back(DelayedTrack{soundID, kChangeFadeSeconds});
    }
    return true;
}

SoundID SoundManager::PickLevelTrack(bool& keep) {
    keep = false;
    bool fixed = false;
    SoundID track = TrackForLevel(UserData::Instance()->currentLevel, fixed);
    if (fixed) return track;
    const float v = Random::value();
    if (v < 1.f / 3.f) return SoundID::MainGame1;
    if (v < 2.f / 3.f) return SoundID::MainGame2;
    if (v < 1.f) return SoundID::MainGame3;
    keep = true;  // v == 1: no change this time
    return track;
}

void SoundManager::PlayRandomMusic() {
    // Wound up before the pick, so that a draw which keeps the current track also waits a full
    // interval instead of drawing again next frame.
    musicTimer = Random::Range(60.f, 90.f);
    bool keep = false;
    const SoundID track = PickLevelTrack(keep);
    if (!keep) PlayMusic(track, false);
}

void SoundManager::PlaySceneMusic(SoundID track, bool hold) {
    if (!IsMusic(track)) return;
    // Recorded even when music is off, so that switching it on later starts the right track for
    // the scene.
    heldTrack_ = hold ? track : SoundID::Count;
    musicTimer = hold ? kHeldTrackRecheckSeconds : Random::Range(60.f, 90.f);
    if (!isMusicEnabled || track == currentTrack_) return;
    // With no track playing there is nothing to fade out, so the new one starts directly.
    PlayMusic(track, currentTrack_ == SoundID::Count);
}

void SoundManager::PlayLevelMusic() {
    bool fixed = false;
    // Only `fixed` matters here; the returned track is ignored.
    TrackForLevel(UserData::Instance()->currentLevel, fixed);
    // A level track that already plays goes on through a replay or into the next level.
    const bool levelTrackPlaying = currentTrack_ == SoundID::MainGame1 || currentTrack_ == SoundID::MainGame2 ||
                                   currentTrack_ == SoundID::MainGame3;
    if (!fixed && levelTrackPlaying) {
        // Asking for the track already playing restarts nothing, but releases a hold and gives the
        // rotation a new interval.
        PlaySceneMusic(currentTrack_, false);
        return;
    }
    bool keep = false;
    SoundID track = PickLevelTrack(keep);
    // Keeping the current track is no choice here, since it may be the title's or none at all.
    if (keep) track = SoundID::MainGame1;
    PlaySceneMusic(track, false);
}

void SoundManager::StopMusic() {
    Log::Info("Stop music");
    currentTrack_ = SoundID::Count;
    // A track change already on its way would bring the music back after the stop.
    delayed_.clear();
    FadeAudio(kStopFadeSeconds, Fade::Out);
}

bool SoundManager::IsPlaying(SoundID soundID) const {
    if (!isSoundEnabled) return false;
    const AudioSource* source = SourceOf(soundID);
    return source && source->isPlaying();
}

void SoundManager::StopSound(SoundID soundID) {
    if (AudioSource* source = SourceOf(soundID)) source->Stop();
}

void SoundManager::StopAllSounds() {
    for (SoundID id : {SoundID::Burning, SoundID::Flying, SoundID::Spider1, SoundID::Spider2, SoundID::Crack,
                       SoundID::SkillCharging})
        StopSound(id);
    for (auto& [id, source] : soundLookup)
        if (source) source->Stop();
}

void SoundManager::SetMusicEnable(bool isEnable) {
    // Must be set first, because PlayMusic refuses while it is false.
    isMusicEnabled = isEnable;
    if (isEnable) {
        // The title keeps its own track; everywhere else music starts on the first level track.
        const SoundID track = heldTrack_ != SoundID::Count ? heldTrack_ : SoundID::MainGame1;
        PlayMusic(track, true);
        musicTimer = heldTrack_ != SoundID::Count ? kHeldTrackRecheckSeconds : Random::Range(40.f, 60.f);
    } else {
        // With no current track on record, the next request after switching on starts directly.
        currentTrack_ = SoundID::Count;
        // Nor may a change on its way start a track once the player switched music off.
        delayed_.clear();
        FadeAudio(kSwitchOffFadeSeconds, Fade::Out);
    }
    UserData::Instance()->SetSoundEnable(isEnable);
}

void SoundManager::SetFXEnable(bool isEnable) {
    // Set before the confirming click, which PlaySound would otherwise reject.
    isSoundEnabled = isEnable;
    if (isEnable) PlaySound(SoundID::ButtonOpen, SoundType::Replace);
    UserData::Instance()->SetFXEnable(isEnable);
}

void SoundManager::SetMusicVolume(float value) {
    // With music off the value is only remembered, and the next fade in rises to it.
    musicVolume = Mathf::Clamp01(value);
    if (isMusicEnabled)
        if (AudioSource* music = musicSource.Get()) music->SetVolume(musicVolume);
}

void SoundManager::SetSoundVolume(float value) {
    soundVolume = Mathf::Clamp01(value);
    for (auto& [id, source] : soundLookup)
        if (source) source->SetVolume(soundVolume);
}

// Fades run between silence and the player's volume, not from the level heard at the moment. Jobs
// step in order of creation, so where two overlap the newer one writes the volume last.
void SoundManager::FadeAudio(float time, Fade fade) {
    FadeJob f;
    f.start = fade == Fade::In ? 0.f : musicVolume;
    f.end = fade == Fade::In ? musicVolume : 0.f;
    f.time = time;
    f.createdFrame = Time::frameCount();
    // Like a coroutine, the first step runs at once; later steps run once per frame.
    StepFade(f, Time::deltaTime());
    fades_.push_back(f);
}

void SoundManager::StepFade(FadeJob& f, float deltaTime) {
    // With a time of 0.5 and a frame of 0.1 each step adds 0.2. A time of zero reaches the end
    // volume in the first step.
    f.progress += f.time > 0 ? deltaTime / f.time : 1.f;
    if (AudioSource* music = musicSource.Get())
        music->SetVolume(f.start + Mathf::Clamp01(f.progress) * (f.end - f.start));
    // Progress of exactly 1 takes one more step, which the clamp keeps at the end volume.
    if (f.progress > 1.f) f.finished = true;
}
