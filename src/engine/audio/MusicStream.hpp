#pragma once
#include <memory>

class AudioClip;

// Plays one streamed clip (music) straight from its file, a block at a time on the audio thread,
// so that tracks never sit in memory whole. It is mixed exactly as a mixer channel would mix the
// same samples. One stream at a time: starting another replaces it.
class MusicStream {
public:
    // Starts `clip` from its beginning at `volume` (mixer scale, 0..128); false when there is no
    // device or its file cannot be opened.
    static bool Play(const std::shared_ptr<const AudioClip>& clip, bool loop, int volume);
    // Only when `clip` is what plays.
    static void Stop(const AudioClip* clip);
    static void SetVolume(const AudioClip* clip, int volume);
    static bool Playing(const AudioClip* clip);
    // Before the device closes.
    static void StopAll();
};
