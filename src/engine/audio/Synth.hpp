#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/PcmSamples.hpp"

// Our own synthesiser: every sound of the game is rendered from a declarative recipe (JSON).
// An effect is a stack of layers (oscillator or noise, pitch sweep, envelope, filter, repeats);
// a music track is a tempo, instruments and step patterns over a chord progression, rendered as
// an exact loop (tails wrap round to the start, so the seam is seamless).
namespace synth {

inline constexpr int kSampleRate = 44100;
// Every clip is normalised so that its peak sits here (-1 dBFS).
inline constexpr float kPeakTarget = 0.8912509f;
// Bumped whenever rendering changes, so that cached renders are thrown away.
inline constexpr int kVersion = 3;

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class Drum { None, Kick, Snare, Hat, OpenHat, Clap, Tom, Shaker };

struct Layer {
    Wave wave = Wave::Sine;
    Drum drum = Drum::None;
    float start = 0;       // s
    float length = 0.1f;   // s the note is held before its release
    float freq0 = 440, freq1 = 440;  // Hz, swept over the length
    bool expSweep = true;
    float duty = 0.5f;
    float vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
    float fmRatio = 0, fmIndex = 0;           // sine phase modulation
    float attack = 0.004f, decay = 0.08f, sustain = 0.7f, release = 0.05f;  // s, s, level, s
    float gain = 1;        // linear
    float lowpass0 = 0, lowpass1 = 0;  // Hz, 0 = open
    float resonance = 0.7f;
    float highpass = 0;    // Hz, 0 = none
    int repeat = 1;
    float repeatInterval = 0.1f;
    float repeatSemitones = 0;
    float repeatGain = 1;  // linear factor per repeat
    float pan = 0;         // -1 left .. 1 right
    float drive = 0;       // soft saturation, 0 = clean
    uint32_t seed = 1;
};

struct Effect {
    std::string name;
    float gain = 1;       // linear, applied after normalising
    float duration = 0;   // s, 0: until the last layer has died away
    float echoDelay = 0, echoFeedback = 0;
    bool loop = false;    // rendered as an exact loop of `duration` (engine hums, fire)
    std::vector<Layer> layers;
};

struct Note {
    int step = 0;      // 16th steps from the start of the track
    int steps = 1;
    float freq = 0;    // Hz (0 for drums)
    float velocity = 1;
};

struct Part {
    std::string instrument;
    Layer voice;       // the instrument's sound (length and pitch come from each note)
    std::vector<Note> notes;
};

struct Track {
    std::string name;
    float tempo = 120;     // beats per minute
    int stepsPerBeat = 4;
    int totalSteps = 0;
    float gain = 1;
    float echoDelay = 0, echoFeedback = 0, echoMix = 0;
    std::vector<Part> parts;
    float stepSeconds() const { return 60.f / tempo / float(stepsPerBeat); }
    float seconds() const { return float(totalSteps) * stepSeconds(); }
};

// Parsing: on failure `error` is one line naming the file and the field, e.g.
// "effects.json: Jump.layers[1].wave: expected one of sine, triangle, square, saw, noise".
bool ParseEffect(const nlohmann::json& j, const std::string& name, const std::string& file, Effect& out, std::string& error);
bool ParseTrack(const nlohmann::json& j, const std::string& name, const std::string& file, Track& out, std::string& error);

// Length of the rendered clip, known without rendering.
float EffectSeconds(const Effect& e);

// Renders interleaved stereo floats, peak-normalised to kPeakTarget times the recipe gain.
std::vector<float> RenderEffect(const Effect& e);
std::vector<float> RenderTrack(const Track& t);

// Converts to 16-bit interleaved stereo.
PcmSamples ToPcm16(const std::vector<float>& stereo);
inline int16_t ToSample(float v) { return int16_t(std::lrint(std::clamp(v, -1.f, 1.f) * 32767.f)); }

float NoteFrequency(int midi);
// "C4", "F#3", "Bb5" -> MIDI number; -1 when not a note name.
int ParseNoteName(const std::string& token);

}  // namespace synth
