/*
 * Turns JSON sound recipes into PCM audio, in two halves that meet in the Effect and Track
 * structures. ParseEffect and ParseTrack read the JSON through a Reader, which keeps the first
 * error; each voice goes through ParseLayer, and a track's pattern strings become timed notes in
 * ParsePattern. RenderEffect and RenderTrack then build mono voices or drums sample by sample,
 * place them in an interleaved Stereo buffer, add the echo and scale the peak last. ToPcm16
 * converts the resulting floats to integer samples. Noise comes from seeds held in the recipe, so
 * the same recipe renders to the same samples each time.
 */
#include "engine/audio/Synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <charconv>
#include <sstream>

using nlohmann::json;

namespace synth {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// ---------------------------------------------------------------- parsing

// Walks a JSON recipe keeping the path of the field being read, so that the first problem is
// reported as "file: path: what is wrong".
constexpr double kMaxListNumber = 1e6;  // any number in a list field, before its own range check
constexpr int kMaxRepeatCount = 256;    // "x*N" lengths of pattern steps and chords
constexpr size_t kMaxOrder = 128;       // sections played in a track
constexpr int kMaxTrackBars = 512;

// A whole count in [lo, hi] from the digits after '*'; false for anything else.
bool Count(const std::string& digits, int lo, int hi, int& out) {
    // Six digits at most keep the value well inside an int. from_chars stops at the first
    // character that is not a digit, so comparing `end` with the end of the text rejects "3x".
    // `out` may already have been written when the range test fails, so callers must not use it
    // after false.
    if (digits.empty() || digits.size() > 6) return false;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    return ec == std::errc() && end == digits.data() + digits.size() && out >= lo && out <= hi;
}

// Holds the caller's error string by reference, so that string must outlive the Reader. It should
// also be empty at the start: Fail keeps whatever text is there already, and ok() counts any text
// as a failure.
class Reader {
public:
    Reader(std::string file, std::string& error) : file_(std::move(file)), error_(error) {}

    // Returns false in every case, so a check can report and leave in one statement. Only the
    // first message is stored, because a later one may just follow from the first problem.
    bool Fail(const std::string& path, const std::string& what) {
        if (error_.empty()) error_ = file_ + ": " + path + ": " + what;
        return false;
    }
    bool ok() const { return error_.empty(); }

    bool Object(const json& j, const std::string& path) {
        return j.is_object() || Fail(path, "expected an object");
    }
    // Call it after Object has accepted `j`, since only object iterators have a key. A misspelt
    // field is reported here instead of being silently replaced by its default.
    bool Keys(const json& j, const std::string& path, std::initializer_list<const char*> allowed) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* a : allowed) known = known || it.key() == a;
            if (!known) return Fail(path + "." + it.key(), "unknown field");
        }
        return true;
    }
    // A missing key succeeds and leaves `out` alone, so the default is whatever the caller put
    // there. The other field readers follow the same rule.
    bool Number(const json& j, const char* key, const std::string& path, float& out, float lo, float hi) {
        if (!j.contains(key)) return true;
        const json& v = j[key];
        if (!v.is_number()) return Fail(path + "." + key, "expected a number");
        const double f = v.get<double>();  // range-checked before it becomes a float
        // Written as a negated "inside the range" test so that a value which compares false with
        // everything, such as NaN, is refused as well.
        if (!(f >= lo && f <= hi)) return Fail(path + "." + key, Range(lo, hi));
        out = float(f);
        return true;
    }
    // A number or a pair [from, to].
    bool Sweep(const json& j, const char* key, const std::string& path, float& a, float& b, float lo, float hi) {
        if (!j.contains(key)) return true;
        const json& v = j[key];
        if (v.is_number()) {
            const double f = v.get<double>();
            if (!(f >= lo && f <= hi)) return Fail(path + "." + key, Range(lo, hi));
            // A single number sets both ends, which makes the sweep constant: 440 gives a = b =
            // 440, while [400, 100] gives a = 400 and b = 100.
            a = b = float(f);
            return true;
        }
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            return Fail(path + "." + key, "expected a number or [from, to]");
        const double da = v[0].get<double>(), db = v[1].get<double>();
        if (!(da >= lo && da <= hi && db >= lo && db <= hi)) return Fail(path + "." + key, Range(lo, hi));
        a = float(da);
        b = float(db);
        return true;
    }
    // `maxCount` must not exceed 4, the size of `out`. Entries past the end of the JSON list keep
    // their earlier values, which lets a caller fill in defaults for the optional ones first.
    bool Numbers(const json& j, const char* key, const std::string& path, size_t minCount, size_t maxCount,
                 std::array<float, 4>& out) {
        if (!j.contains(key)) return true;
        const json& v = j[key];
        if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
            return Fail(path + "." + key, "expected a list of " + std::to_string(minCount) +
                                              (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string at = path + "." + key + "[" + std::to_string(i) + "]";
            if (!v[i].is_number()) return Fail(at, "expected a number");
            const double d = v[i].get<double>();
            if (!(std::fabs(d) <= kMaxListNumber)) return Fail(at, "expected a number from -1e6 to 1e6");
            out[i] = float(d);
        }
        return true;
    }
    bool String(const json& j, const char* key, const std::string& path, std::string& out) {
        if (!j.contains(key)) return true;
        if (!j[key].is_string()) return Fail(path + "." + key, "expected a string");
        out = j[key].get<std::string>();
        return true;
    }

private:
    static std::string Range(float lo, float hi) {
        std::ostringstream s;
        s << "expected a number from " << lo << " to " << hi;
        return s.str();
    }
    std::string file_;
    std::string& error_;
};

// Decibels to an amplitude factor: 0 dB gives 1, -20 dB gives 0.1 and +12 dB about 3.98.
float FromDb(float db) { return std::pow(10.f, db / 20.f); }

// Fills `L` over the defaults it arrives with. An instrument may not set start, length, freq,
// sweep or repeat, because its notes supply timing and pitch. "legato" is accepted here but read
// by ParseTrack. `octave` is null for effect layers and otherwise holds the default on entry.
bool ParseLayer(Reader& r, const json& j, const std::string& path, Layer& L, bool instrument, int* octave) {
    if (!r.Object(j, path)) return false;
    if (instrument) {
        if (!r.Keys(j, path, {"wave", "drum", "duty", "vibrato", "fm", "attack", "decay", "sustain", "release", "gain",
                              "lowpass", "resonance", "highpass", "pan", "drive", "seed", "octave", "legato"}))
            return false;
    } else if (!r.Keys(j, path, {"wave", "drum", "start", "length", "freq", "sweep", "duty", "vibrato", "fm", "attack",
                                 "decay", "sustain", "release", "gain", "lowpass", "resonance", "highpass", "repeat",
                                 "pan", "drive", "seed"})) {
        return false;
    }
    std::string wave = "sine";
    if (!r.String(j, "wave", path, wave)) return false;
    static const std::pair<const char*, Wave> kWaves[] = {
        {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square}, {"saw", Wave::Saw}, {"noise", Wave::Noise}};
    bool found = false;
    for (auto& [n, w] : kWaves)
        if (wave == n) L.wave = w, found = true;
    if (!found) return r.Fail(path + ".wave", "expected one of sine, triangle, square, saw, noise (got \"" + wave + "\")");
    // A drum replaces the voice's own synthesis. RenderDrum is given only the gain and the seed,
    // while pan, start and repeats are applied by its callers. The wave, envelope and filter
    // fields are still checked but do not shape the drum.
    if (j.contains("drum")) {
        std::string drum;
        if (!r.String(j, "drum", path, drum)) return false;
        static const std::pair<const char*, Drum> kDrums[] = {{"kick", Drum::Kick}, {"snare", Drum::Snare},
                                                              {"hat", Drum::Hat},   {"openhat", Drum::OpenHat},
                                                              {"clap", Drum::Clap}, {"tom", Drum::Tom},
                                                              {"shaker", Drum::Shaker}};
        found = false;
        for (auto& [n, d] : kDrums)
            if (drum == n) L.drum = d, found = true;
        if (!found)
            return r.Fail(path + ".drum", "expected one of kick, snare, hat, openhat, clap, tom, shaker (got \"" + drum + "\")");
    }
    float gainDb = 0;
    // The chain stops at the first bad field. Several lower limits protect later arithmetic:
    // frequencies and low-pass cutoffs stay above zero for the ratio in an exponential sweep, and
    // decay and resonance are divisors. A high-pass of 0 means the filter is off.
    if (!r.Number(j, "start", path, L.start, 0, 30) || !r.Number(j, "length", path, L.length, 0, 120) ||
        !r.Sweep(j, "freq", path, L.freq0, L.freq1, 1, 20000) || !r.Number(j, "duty", path, L.duty, 0.01f, 0.99f) ||
        !r.Number(j, "attack", path, L.attack, 0, 10) || !r.Number(j, "decay", path, L.decay, 0.001f, 30) ||
        !r.Number(j, "sustain", path, L.sustain, 0, 1) || !r.Number(j, "release", path, L.release, 0, 30) ||
        !r.Number(j, "gain", path, gainDb, -60, 12) || !r.Sweep(j, "lowpass", path, L.lowpass0, L.lowpass1, 20, 20000) ||
        !r.Number(j, "resonance", path, L.resonance, 0.5f, 20) || !r.Number(j, "highpass", path, L.highpass, 0, 20000) ||
        !r.Number(j, "pan", path, L.pan, -1, 1) || !r.Number(j, "drive", path, L.drive, 0, 50))
        return false;
    L.gain = FromDb(gainDb);
    float seed = 1;
    if (!r.Number(j, "seed", path, seed, 0, 1e9f)) return false;
    // The multiplication wraps modulo 2^32 and spreads neighbouring seeds far apart, so that seeds
    // 1 and 2 do not start similar noise. Seed 0 becomes 1. A fraction in the recipe's seed is
    // dropped.
    L.seed = uint32_t(seed) * 2654435761u + 1u;
    if (j.contains("sweep")) {
        std::string s;
        if (!r.String(j, "sweep", path, s)) return false;
        if (s != "exp" && s != "lin") return r.Fail(path + ".sweep", "expected \"exp\" or \"lin\"");
        L.expSweep = s == "exp";
    }
    std::array<float, 4> v{};
    if (j.contains("vibrato")) {
        if (!r.Numbers(j, "vibrato", path, 2, 2, v)) return false;
        L.vibratoRate = v[0];
        L.vibratoDepth = v[1];
    }
    if (j.contains("fm")) {
        if (!r.Numbers(j, "fm", path, 2, 2, v)) return false;
        L.fmRatio = v[0];
        L.fmIndex = v[1];
    }
    if (j.contains("repeat")) {
        // Defaults for the two optional entries must be set before the read: [3, 0.2] leaves v =
        // {3, 0.2, 0, 1}, three plays 0.2 s apart with no change of pitch or level. This also
        // clears what vibrato or fm left in `v`.
        v = {1, 0.1f, 0, 1};
        if (!r.Numbers(j, "repeat", path, 2, 4, v)) return false;
        if (v[0] < 1 || v[0] > 64 || v[0] != std::floor(v[0]))
            return r.Fail(path + ".repeat[0]", "expected a count from 1 to 64");
        // A negative gap would turn into an enormous offset when the echoes are laid out.
        if (!(v[1] >= 0 && v[1] <= 10)) return r.Fail(path + ".repeat[1]", "expected an interval from 0 to 10 seconds");
        L.repeat = int(v[0]);
        L.repeatInterval = v[1];
        L.repeatSemitones = v[2];
        L.repeatGain = v[3];
    }
    if (octave) {
        float o = float(*octave);
        if (!r.Number(j, "octave", path, o, 0, 8)) return false;
        *octave = int(o);
    }
    return true;
}

// ---- music notation

struct Chord {
    int root = 0;  // pitch class
    std::vector<int> intervals{0, 4, 7};
};

// Reads a root letter, an optional # or b, and a quality that must match the rest of the text
// exactly. A flat adds 11 modulo 12 rather than subtracting 1, so the pitch class never goes
// negative: "Bb7" gives (11 + 11) % 12 = 10 with intervals 0, 4, 7, 10. On failure `c.root` may
// already have changed.
bool ParseChord(const std::string& s, Chord& c) {
    static const int kPc[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (s.empty() || s[0] < 'A' || s[0] > 'G') return false;
    c.root = kPc[s[0] - 'A'];
    size_t i = 1;
    if (i < s.size() && (s[i] == '#' || s[i] == 'b')) c.root = (c.root + (s[i] == '#' ? 1 : 11)) % 12, ++i;
    const std::string q = s.substr(i);
    static const std::pair<const char*, std::vector<int>> kQualities[] = {
        {"", {0, 4, 7}},       {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},   {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"sus2", {0, 2, 7}},   {"sus4", {0, 5, 7}},    {"dim", {0, 3, 6}},
        {"5", {0, 7}}};
    for (auto& [name, iv] : kQualities)
        if (q == name) {
            c.intervals = iv;
            return true;
        }
    return false;
}

// Scale degree of a chord ("1", "3", "5", "7", "8", "10", "12") -> semitones above the root.
bool DegreeSemitones(const Chord& c, const std::string& token, int& semis) {
    int deg = 0;
    if (token.empty() || token.size() > 2) return false;  // degrees run 1..14
    for (char ch : token) {
        if (ch < '0' || ch > '9') return false;
        deg = deg * 10 + (ch - '0');
    }
    // Degrees above 7 fold down an octave at a time. For "10" in a minor chord, 10 - 7 = 3 with
    // octave = 12, so the result is the minor third 3 + 12 = 15 semitones.
    int octave = 0;
    while (deg > 7) deg -= 7, octave += 12;
    int third = c.intervals.size() > 1 ? c.intervals[1] : 4;
    int fifth = c.intervals.size() > 2 ? c.intervals[2] : 7;
    // A two-note chord has its fifth where the others keep their third, so the two lines above
    // would read it wrongly. For "C5" this gives a fifth of 7 and a major third of 4 for patterns
    // that ask for one.
    if (c.intervals.size() == 2) fifth = c.intervals[1], third = 4;
    switch (deg) {
    case 1: semis = 0; break;
    case 2: semis = 2; break;
    case 3: semis = third; break;
    case 4: semis = 5; break;
    case 5: semis = fifth; break;
    case 6: semis = 9; break;
    // Chords without a fourth tone get a minor seventh, 10 semitones; "maj7" supplies its own 11.
    case 7: semis = c.intervals.size() > 3 ? c.intervals[3] : 10; break;
    default: return false;
    }
    semis += octave;
    return true;
}

// One pitch of a pattern step: an absolute note, a degree of the bar's chord, or the whole chord.
struct Pitch {
    int midi = -1;        // absolute note when >= 0
    std::string degree;   // else a chord degree, or "c" for every chord tone
};

// Works in two stages: the text becomes events counted from the pattern's own start, then those
// events are laid over the section from `sectionStart`. Notes are appended to `out`, so a part can
// collect several sections. `barChords` must not be empty, because the bar number is taken modulo
// its size.
bool ParsePattern(Reader& r, const std::string& path, const std::string& text, bool drum, int octave,
                  const std::vector<Chord>& barChords, int stepsPerBar, int sectionStart, int sectionSteps,
                  std::vector<Note>& out) {
    struct Ev {
        int step, steps;
        std::vector<Pitch> pitches;
        float velocity;
    };
    std::vector<Ev> events;
    int step = 0;
    // Stands in for the real chord while the text is checked. Whether a degree is accepted depends
    // only on its digits and not on the chord, so a degree that passes with this C major chord
    // passes with every bar's chord.
    const Chord probe;
    if (drum) {
        for (char ch : text) {
            // Spaces only group the text and take no time; every other accepted character is one
            // step. "x.. x" is therefore four steps with hits at 0 and 3.
            if (ch == ' ') continue;
            float vel = 0;
            switch (ch) {
            case 'x': vel = 0.8f; break;
            case 'X': vel = 1.f; break;
            case 'o': vel = 0.45f; break;
            case '.': case '-': break;
            default: return r.Fail(path, std::string("unknown drum step '") + ch + "' (use x X o . -)");
            }
            // The placeholder pitch gives the event one entry, so that the placing loop below
            // produces exactly one note for it. Its value is not used for drums.
            if (vel > 0) events.push_back({step, 1, {Pitch{0, {}}}, vel});
            ++step;
        }
    } else {
        std::istringstream in(text);
        std::string token;
        while (in >> token) {
            // The "*N" suffix applies to notes, rests and holds alike, and must be cut off before
            // the token is compared with "." or "-". "C4*2 . E4" puts C4 at step 0 for 2 steps and
            // E4 at step 3, for a pattern of 4 steps.
            int count = 1;
            const size_t star = token.find('*');
            if (star != std::string::npos) {
                if (!Count(token.substr(star + 1), 1, kMaxRepeatCount, count))
                    return r.Fail(path, "bad length in \"" + token + "\"");
                token = token.substr(0, star);
            }
            if (token == ".") {
                step += count;
                continue;
            }
            if (token == "-") {
                if (events.empty()) return r.Fail(path, "\"-\" holds nothing at the start");
                // A hold lengthens the latest event and creates no new one, so "C4 - -" is one
                // note of 3 steps and is not struck again.
                events.back().steps += count;
                step += count;
                continue;
            }
            float velocity = 1;
            // A trailing apostrophe marks a soft note. The length has been removed by now, so the
            // mark goes before the star: "E4'*2" is accepted, whereas "E4*2'" fails in Count.
            if (!token.empty() && token.back() == '\'') velocity = 0.6f, token.pop_back();
            Ev ev{step, count, {}, velocity};
            std::string part;
            std::istringstream parts(token);
            while (std::getline(parts, part, '+')) {
                Pitch p;
                int semis = 0;
                // Notes start with a letter and degrees with a digit, so trying the note name
                // first cannot swallow a degree. The -1 for "not a note" is also the value that
                // later sends the pitch down the degree branch.
                p.midi = ParseNoteName(part);
                if (p.midi < 0) {
                    if (part != "c" && !DegreeSemitones(probe, part, semis))
                        return r.Fail(path, "\"" + part + "\" is not a note, a chord degree or \"c\"");
                    p.degree = part;
                }
                ev.pitches.push_back(p);
            }
            events.push_back(ev);
            step += count;
        }
    }
    // Besides being useless, a pattern of no steps would keep the loop below from ever advancing.
    if (step == 0) return r.Fail(path, "empty pattern");
    // A short pattern repeats to fill its section; chord degrees follow each bar's chord.
    for (int base = 0; base < sectionSteps; base += step)
        for (const Ev& e : events) {
            const int local = base + e.step;
            // Events are stored in rising step order, so once one falls past the section the rest
            // of this repeat does too. A pattern longer than its section is cut here.
            if (local >= sectionSteps) break;
            // The chord is chosen by the bar in which the note starts, and a note held over the
            // bar line keeps it. The list goes round when it is shorter than the section: with two
            // chords, bar 2 uses the first one again.
            const Chord& chord = barChords[size_t(local / stepsPerBar) % barChords.size()];
            // Notes still sounding at the section's end are shortened to it, so they do not run
            // into the next section.
            const int steps = std::min(e.steps, sectionSteps - local);
            for (const Pitch& p : e.pitches) {
                if (drum) {
                    out.push_back(Note{sectionStart + local, steps, 0.f, e.velocity});
                } else if (p.midi >= 0) {
                    out.push_back(Note{sectionStart + local, steps, NoteFrequency(p.midi), e.velocity});
                } else if (p.degree == "c") {
                    // Each tone of a whole chord is played at 0.7 of the velocity, since several
                    // voices add up. The base is the MIDI number of the root: octave 4 with root 9
                    // gives 12 * 5 + 9 = 69, which is A4.
                    for (int iv : chord.intervals)
                        out.push_back(Note{sectionStart + local, steps, NoteFrequency(12 * (octave + 1) + chord.root + iv),
                                           e.velocity * 0.7f});
                } else {
                    int semis = 0;
                    // The result can be ignored because the same token already passed against
                    // `probe`.
                    DegreeSemitones(chord, p.degree, semis);
                    out.push_back(Note{sectionStart + local, steps, NoteFrequency(12 * (octave + 1) + chord.root + semis),
                                       e.velocity});
                }
            }
        }
    return true;
}

// ---------------------------------------------------------------- rendering

struct SineTable {
    static constexpr int kSize = 4096;
    // One entry more than kSize, repeating the start of the wave, so that interpolating from the
    // last index can read i + 1 without wrapping.
    std::array<float, kSize + 1> v{};
    SineTable() {
        for (int i = 0; i <= kSize; ++i) v[size_t(i)] = std::sin(kTwoPi * float(i) / kSize);
    }
    float operator()(float phase) const {  // phase in turns
        phase -= std::floor(phase);
        const float x = phase * kSize;
        // A phase a hair below a whole turn rounds up to 1: keep the index inside the table.
        const int i = x >= 0 && x < float(kSize) ? int(x) : 0;
        const float f = x - float(i);
        return v[size_t(i)] + (v[size_t(i) + 1] - v[size_t(i)]) * f;
    }
};
const SineTable& Sine() {
    // Built on the first call and only read afterwards. The language guarantees that a local
    // static is initialised once even if two threads arrive together, so a background render can
    // share it.
    static const SineTable table;
    return table;
}

// A correction that rounds off a jump in a waveform over one sample on either side, to reduce
// aliasing. `t` is the phase since the jump and `dt` the phase step per sample. It runs from 0 up
// to 1 just before the jump and from -1 back to 0 just after, which suits a rise from -1 to 1: the
// sample at the jump becomes 1 - 1 = 0. Falling jumps subtract it.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

struct Noise {
    uint32_t s;
    // Zero must be avoided: shifts and exclusive-ors of zero stay zero, and the generator would be
    // silent for good.
    explicit Noise(uint32_t seed) : s(seed ? seed : 1u) {}
    float operator()() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return float(int32_t(s)) * (1.f / 2147483648.f);
    }
};

// Zero-delay state-variable low-pass.
struct LowPass {
    // ic1 and ic2 are the filter's memory and survive Set, so the cutoff can move while a voice
    // sounds. Set must run before the first sample; with the coefficients still at 0 the output
    // stays 0.
    float ic1 = 0, ic2 = 0, g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0;
    void Set(float cutoff, float q) {
        // The tangent below grows without limit as the cutoff nears half the sample rate, so it is
        // held at 0.45 of the rate.
        cutoff = std::min(cutoff, 0.45f * kSampleRate);
        g = std::tan(3.14159265f * cutoff / kSampleRate);
        k = 1.f / q;
        a1 = 1.f / (1.f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    float operator()(float x) {
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        return v2;
    }
};

// One-pole high-pass. It passes changes in the input and lets a constant level die away, because
// with x equal to xPrev each step only multiplies y by `a`, which is below 1. Set divides by the
// cutoff, so it is called only for cutoffs above 0.
struct HighPass {
    float a = 0, y = 0, xPrev = 0;
    void Set(float cutoff) {
        const float rc = 1.f / (kTwoPi * cutoff);
        a = rc / (rc + 1.f / kSampleRate);
    }
    float operator()(float x) {
        y = a * (y + x - xPrev);
        xPrev = x;
        return y;
    }
};

// Level of a voice at `t` seconds: a straight attack, then an exponential fall towards the sustain
// level, of which about 5% (e^-3) is left after one decay time. From L.length on, the release
// fades what is there to zero.
float Envelope(const Layer& L, float t) {
    auto held = [&](float u) {
        if (u < L.attack) return L.attack > 0 ? u / L.attack : 1.f;
        return L.sustain + (1.f - L.sustain) * std::exp(-(u - L.attack) * 3.f / L.decay);
    };
    if (t < L.length) return held(t);
    if (L.release <= 0) return 0.f;
    const float u = (t - L.length) / L.release;
    if (u >= 1) return 0.f;
    // The release starts from the level actually reached, so a note shorter than its attack does
    // not jump: with length 0.05 and attack 0.1 it starts at 0.5. The square makes the fade quick
    // at first; halfway through, a quarter of that level is left.
    return held(L.length) * (1 - u) * (1 - u);
}

// Renders one voice (no repeats) as mono samples.
std::vector<float> RenderVoice(const Layer& L, float semitones, uint32_t seedOffset) {
    const float total = L.length + L.release;
    const int n = std::max(1, int(std::ceil(total * kSampleRate)));
    std::vector<float> out(size_t(n), 0.f);
    const SineTable& sine = Sine();
    const float pitch = std::pow(2.f, semitones / 12.f);
    // The offset gives repeats and stacked layers their own noise. Identical noise added to itself
    // would only get louder or sound like a comb filter.
    Noise noise(L.seed + seedOffset * 7919u);
    LowPass lp;
    const bool filtered = L.lowpass0 > 0;
    HighPass hp;
    if (L.highpass > 0) hp.Set(L.highpass);
    float phase = 0, modPhase = 0;
    const float inv = 1.f / kSampleRate;
    // Brings a full-scale input back to full scale after the drive: tanh(1 + drive) * driveNorm =
    // 1.
    const float driveNorm = L.drive > 0 ? 1.f / std::tanh(1.f + L.drive) : 1.f;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) * inv;
        // Progress through the sweep, held at 1 during the release so that the tone stays at its
        // end frequency. A zero length goes straight to the end value and avoids the division.
        const float u = L.length > 0 ? std::min(t / L.length, 1.f) : 1.f;
        // The exponential form moves in equal musical intervals, the linear one in equal steps of
        // hertz. Halfway from 400 to 100 Hz, the first gives 200 and the second 250.
        float f = L.expSweep ? L.freq0 * std::pow(L.freq1 / L.freq0, u) : L.freq0 + (L.freq1 - L.freq0) * u;
        f *= pitch;
        if (L.vibratoDepth != 0) f *= std::pow(2.f, L.vibratoDepth * sine(L.vibratoRate * t) / 12.f);
        const float dt = f * inv;
        float s = 0;
        switch (L.wave) {
        case Wave::Sine:
            // The modulator shifts the carrier's phase rather than its frequency. fmIndex is in
            // radians, hence the division, as the table expects turns.
            s = sine(phase + (L.fmIndex != 0 ? L.fmIndex * sine(modPhase) / kTwoPi : 0.f));
            break;
        case Wave::Triangle: s = 4.f * std::fabs(phase - 0.5f) - 1.f; break;
        case Wave::Square: {
            s = phase < L.duty ? 1.f : -1.f;
            s += PolyBlep(phase, dt);
            // The square rises at phase 0 and falls at `duty`. p2 is the phase measured from the
            // fall, wrapped into one turn, so that the second edge gets its own correction.
            float p2 = phase - L.duty;
            if (p2 < 0) p2 += 1.f;
            s -= PolyBlep(p2, dt);
            break;
        }
        case Wave::Saw: s = 2.f * phase - 1.f - PolyBlep(phase, dt); break;
        case Wave::Noise: s = noise(); break;
        }
        // The phase is accumulated instead of being computed from t, so the wave stays continuous
        // while sweep and vibrato change the frequency. It is kept below one turn because the
        // triangle, square and saw formulas rely on that.
        phase += dt;
        phase -= std::floor(phase);
        modPhase += f * L.fmRatio * inv;
        modPhase -= std::floor(modPhase);
        // The coefficients need a tangent and a power, so they are refreshed every 32 samples
        // rather than each time. Sample 0 is included, which sets the filter before its first use.
        if (filtered && (i & 31) == 0) lp.Set(L.expSweep ? L.lowpass0 * std::pow(L.lowpass1 / L.lowpass0, u)
                                                          : L.lowpass0 + (L.lowpass1 - L.lowpass0) * u,
                                              L.resonance);
        if (filtered) s = lp(s);
        if (L.highpass > 0) s = hp(s);
        // The drive comes before the envelope, so the distortion keeps its character while the
        // note fades instead of cleaning up as it gets quieter.
        if (L.drive > 0) s = std::tanh(s * (1.f + L.drive)) * driveNorm;
        out[size_t(i)] = s * Envelope(L, t) * L.gain;
    }
    return out;
}

// Each drum is a fixed recipe built from ordinary voices; only level and noise seed vary. The
// parts are rendered at their own balance and `gain` is applied to the sum at the end. Drum::None
// gives an empty buffer.
std::vector<float> RenderDrum(Drum d, float gain, uint32_t seed) {
    Layer L;
    L.gain = 1;
    L.seed = seed;
    auto mix = [](std::vector<float>& a, const std::vector<float>& b, float g) {
        // The target grows to hold the longer sound. In the snare the tone lasts 0.1 s and the
        // noise 0.18 s, so without this the noise would be written past the end.
        if (b.size() > a.size()) a.resize(b.size(), 0.f);
        for (size_t i = 0; i < b.size(); ++i) a[i] += b[i] * g;
    };
    std::vector<float> out;
    switch (d) {
    case Drum::Kick: {
        L.wave = Wave::Sine, L.freq0 = 150, L.freq1 = 42, L.length = 0.16f, L.attack = 0.001f, L.decay = 0.35f,
        L.sustain = 0, L.release = 0.12f;
        out = RenderVoice(L, 0, 0);
        Layer click;
        click.wave = Wave::Noise, click.length = 0.004f, click.attack = 0.0005f, click.decay = 0.01f, click.sustain = 0,
        click.release = 0.004f, click.lowpass0 = click.lowpass1 = 3000, click.seed = seed;
        mix(out, RenderVoice(click, 0, 1), 0.5f);
        break;
    }
    case Drum::Snare: {
        L.wave = Wave::Triangle, L.freq0 = 230, L.freq1 = 170, L.length = 0.05f, L.attack = 0.001f, L.decay = 0.12f,
        L.sustain = 0, L.release = 0.05f;
        out = RenderVoice(L, 0, 0);
        Layer n;
        n.wave = Wave::Noise, n.length = 0.08f, n.attack = 0.001f, n.decay = 0.22f, n.sustain = 0, n.release = 0.1f,
        n.highpass = 1200, n.lowpass0 = n.lowpass1 = 9000, n.seed = seed;
        mix(out, RenderVoice(n, 0, 1), 0.8f);
        break;
    }
    case Drum::Hat:
    case Drum::OpenHat: {
        // Closed and open hats differ only in their times: 0.05 s in all against 0.24 s, release
        // included.
        L.wave = Wave::Noise, L.length = d == Drum::Hat ? 0.02f : 0.12f, L.attack = 0.0008f,
        L.decay = d == Drum::Hat ? 0.05f : 0.3f, L.sustain = 0, L.release = d == Drum::Hat ? 0.03f : 0.12f,
        L.highpass = 7000;
        out = RenderVoice(L, 0, 0);
        for (float& s : out) s *= 0.6f;
        break;
    }
    case Drum::Clap: {
        L.wave = Wave::Noise, L.length = 0.03f, L.attack = 0.001f, L.decay = 0.15f, L.sustain = 0, L.release = 0.1f,
        L.highpass = 900, L.lowpass0 = L.lowpass1 = 3500, L.resonance = 1.2f;
        // Three noise bursts begin 0, 441 and 882 samples in, each with its own noise. The last is
        // the loudest, so the first two sound like a flutter leading into it.
        for (int k = 0; k < 3; ++k) {
            std::vector<float> burst = RenderVoice(L, 0, uint32_t(k));
            std::vector<float> shifted(size_t(k) * 441, 0.f);
            shifted.insert(shifted.end(), burst.begin(), burst.end());
            mix(out, shifted, k == 2 ? 1.f : 0.6f);
        }
        break;
    }
    case Drum::Tom: {
        L.wave = Wave::Sine, L.freq0 = 140, L.freq1 = 85, L.length = 0.2f, L.attack = 0.001f, L.decay = 0.4f,
        L.sustain = 0, L.release = 0.1f;
        out = RenderVoice(L, 0, 0);
        break;
    }
    case Drum::Shaker: {
        L.wave = Wave::Noise, L.length = 0.03f, L.attack = 0.012f, L.decay = 0.06f, L.sustain = 0, L.release = 0.04f,
        L.highpass = 5000;
        out = RenderVoice(L, 0, 0);
        for (float& s : out) s *= 0.5f;
        break;
    }
    case Drum::None: break;
    }
    for (float& s : out) s *= gain;
    return out;
}

// Interleaved stereo buffer; in a loop, what runs past the end comes back at the start.
struct Stereo {
    // The caller sets `frames` and sizes `data` to twice that before the first Add. When `wrap` is
    // set, `frames` must not be 0, as it is used as a divisor.
    std::vector<float> data;
    size_t frames = 0;
    bool wrap = false;
    void Add(const std::vector<float>& mono, size_t at, float gain, float pan) {
        // Panning only lowers the far side; the near one stays at full gain. Centre gives 1 and 1,
        // and a pan of 0.5 gives left 0.5 and right 1.
        const float l = gain * std::min(1.f, 1.f - pan), r = gain * std::min(1.f, 1.f + pan);
        for (size_t i = 0; i < mono.size(); ++i) {
            size_t k = at + i;
            if (k >= frames) {
                if (!wrap) break;
                k %= frames;
            }
            data[2 * k] += mono[i] * l;
            data[2 * k + 1] += mono[i] * r;
        }
    }
};

// Scales the loudest sample to kPeakTarget times the gain, so the loudness of a clip is set by its
// recipe's gain and not by how many layers were added up. Silence is returned as it is, since
// there is no peak to divide by.
void Normalise(std::vector<float>& data, float gain) {
    float peak = 0;
    for (float s : data) peak = std::max(peak, std::fabs(s));
    if (peak <= 0) return;
    const float scale = kPeakTarget * std::min(gain, 1.f) / peak;
    for (float& s : data) s *= scale;
}

// Renders play number `r` of a layer, counting from 0. Level and pitch change step by step from
// the first: with repeatGain 0.5, play 2 has a quarter of the level and is shifted by twice
// repeatSemitones. Drums take the level change but keep their pitch.
std::vector<float> LayerMono(const Layer& L, int r) {
    Layer one = L;
    if (L.drum != Drum::None) return RenderDrum(L.drum, L.gain * std::pow(L.repeatGain, float(r)), L.seed + uint32_t(r));
    one.gain = L.gain * std::pow(L.repeatGain, float(r));
    return RenderVoice(one, L.repeatSemitones * float(r), uint32_t(r));
}

// Time at which the last repeat falls silent. With start 0.1, three plays 0.2 s apart and a tail
// of 0.2 s, that is 0.1 + 0.4 + 0.2 = 0.7 s. A drum ignores its layer's length and release, so a
// fixed tail is used for it.
float LayerEnd(const Layer& L) {
    float tail = L.length + L.release;
    if (L.drum != Drum::None) tail = 0.45f;
    return L.start + float(L.repeat - 1) * L.repeatInterval + tail;
}

}  // namespace

// Equal temperament around note 69 = 440 Hz; each 12 numbers double or halve the frequency.
float NoteFrequency(int midi) { return 440.f * std::pow(2.f, float(midi - 69) / 12.f); }

// Reads a letter, an optional # or b and one octave digit from 0 to 8, and returns the MIDI number
// or -1. "A4" gives 12 * 5 + 9 = 69. The pitch class is not wrapped, so "Cb4" gives 60 - 1 = 59,
// the same key as "B3".
int ParseNoteName(const std::string& t) {
    static const int kPc[] = {9, 11, 0, 2, 4, 5, 7};
    if (t.size() < 2 || t[0] < 'A' || t[0] > 'G') return -1;
    int pc = kPc[t[0] - 'A'];
    size_t i = 1;
    if (t[i] == '#') ++pc, ++i;
    else if (t[i] == 'b') --pc, ++i;
    // The length test comes first, so the digit is read only when it is exactly the last
    // character. "C#" without an octave stops there.
    if (i + 1 != t.size() || t[i] < '0' || t[i] > '8') return -1;
    return 12 * (t[i] - '0' + 1) + pc;
}

// Starts from a fresh Effect, so nothing of an earlier recipe remains in `out`. On failure it
// holds only what was read before the problem.
bool ParseEffect(const json& j, const std::string& name, const std::string& file, Effect& out, std::string& error) {
    Reader r(file, error);
    out = Effect{};
    out.name = name;
    if (!r.Object(j, name) || !r.Keys(j, name, {"gain", "duration", "echo", "loop", "layers"})) return false;
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return r.Fail(name + ".loop", "expected true or false");
        out.loop = j["loop"].get<bool>();
        if (out.loop && !(j.contains("duration"))) return r.Fail(name + ".duration", "a loop needs its duration");
    }
    float gainDb = 0;
    if (!r.Number(j, "gain", name, gainDb, -40, 0) || !r.Number(j, "duration", name, out.duration, 0, 60)) return false;
    out.gain = FromDb(gainDb);
    std::array<float, 4> v{};
    if (j.contains("echo")) {
        if (!r.Numbers(j, "echo", name, 2, 2, v)) return false;
        // A feedback below 1 makes each echo weaker than the last, and EffectSeconds needs that to
        // work out a finite tail from its logarithm.
        if (v[0] <= 0 || v[0] > 2 || v[1] < 0 || v[1] >= 0.95f)
            return r.Fail(name + ".echo", "expected [delay 0..2 s, feedback 0..0.95]");
        out.echoDelay = v[0];
        out.echoFeedback = v[1];
    }
    if (!j.contains("layers")) return r.Fail(name + ".layers", "missing");
    const json& layers = j["layers"];
    if (!layers.is_array() || layers.empty()) return r.Fail(name + ".layers", "expected a non-empty list");
    for (size_t i = 0; i < layers.size(); ++i) {
        Layer L;
        if (!ParseLayer(r, layers[i], name + ".layers[" + std::to_string(i) + "]", L, false, nullptr)) return false;
        out.layers.push_back(L);
    }
    return true;
}

// The order matters: instruments first, as they create the parts that notes go into; then every
// section once as a check; then the sections in playing order. On failure `out` is only partly
// filled.
bool ParseTrack(const json& j, const std::string& name, const std::string& file, Track& out, std::string& error) {
    Reader r(file, error);
    out = Track{};
    out.name = name;
    if (!r.Object(j, name) || !r.Keys(j, name, {"tempo", "gain", "echo", "instruments", "sections", "order"}))
        return false;
    float gainDb = 0;
    if (!r.Number(j, "tempo", name, out.tempo, 40, 240) || !r.Number(j, "gain", name, gainDb, -40, 0)) return false;
    out.gain = FromDb(gainDb);
    std::array<float, 4> v{};
    if (j.contains("echo")) {
        if (!r.Numbers(j, "echo", name, 3, 3, v)) return false;
        // The three values are delay, feedback and mix. A feedback above 0.9 is lowered to 0.9
        // without an error.
        out.echoDelay = v[0], out.echoFeedback = std::min(v[1], 0.9f), out.echoMix = v[2];
    }
    const int stepsPerBar = out.stepsPerBeat * 4;
    if (!j.contains("instruments") || !j["instruments"].is_object())
        return r.Fail(name + ".instruments", "expected an object of instruments");
    struct Inst {
        Layer voice;
        int octave = 4;
        float legato = 0.9f;
    };
    std::map<std::string, Inst> instruments;
    for (auto it = j["instruments"].begin(); it != j["instruments"].end(); ++it) {
        Inst inst;
        const std::string path = name + ".instruments." + it.key();
        if (!ParseLayer(r, it.value(), path, inst.voice, true, &inst.octave)) return false;
        if (!r.Number(it.value(), "legato", path, inst.legato, 0.05f, 1.f)) return false;
        instruments[it.key()] = inst;
        // Every instrument gets a part, even if no section uses it. The pattern code below relies
        // on this when it looks up a part by name.
        out.parts.push_back(Part{it.key(), inst.voice, {}});
    }
    if (!j.contains("sections") || !j["sections"].is_object()) return r.Fail(name + ".sections", "expected an object of sections");
    if (!j.contains("order") || !j["order"].is_array() || j["order"].empty())
        return r.Fail(name + ".order", "expected a non-empty list of section names");
    if (j["order"].size() > kMaxOrder)
        return r.Fail(name + ".order", "more than " + std::to_string(kMaxOrder) + " sections");
    // Reads one section into the parts at step `at`; unused sections are read into scratch
    // parts, so that an error in one is found before anyone plays it.
    auto section = [&](const std::string& sname, int at, std::vector<Part>& parts, int& sectionSteps) {
        // Looking up a missing key in a const json object is undefined, so the name must exist.
        // The first caller takes it from the object's own keys and the second checks with
        // contains.
        const json& sec = j["sections"][sname];
        const std::string spath = name + ".sections." + sname;
        if (!r.Object(sec, spath)) return false;
        float bars = 4;
        if (!r.Number(sec, "bars", spath, bars, 1, 64)) return false;
        std::vector<Chord> chords;
        std::string chordText = "C";
        if (!r.String(sec, "chords", spath, chordText)) return false;
        std::istringstream cin(chordText);
        std::string ct;
        while (cin >> ct) {
            int count = 1;
            const size_t star = ct.find('*');
            if (star != std::string::npos) {
                if (!Count(ct.substr(star + 1), 1, kMaxRepeatCount, count))
                    return r.Fail(spath + ".chords", "bad count in \"" + ct + "\" (1 to 256)");
                ct = ct.substr(0, star);
            }
            Chord c;
            if (!ParseChord(ct, c)) return r.Fail(spath + ".chords", "\"" + ct + "\" is not a chord");
            // Checked before the chords are added, so the list never grows beyond the limit. One
            // chord stands for one bar: "Am*2 F G" covers four bars.
            if (chords.size() + size_t(count) > size_t(kMaxRepeatCount))
                return r.Fail(spath + ".chords", "more than 256 chords");
            for (int k = 0; k < count; ++k) chords.push_back(c);
        }
        if (chords.empty()) return r.Fail(spath + ".chords", "no chords");
        sectionSteps = int(bars) * stepsPerBar;
        for (auto it = sec.begin(); it != sec.end(); ++it) {
            if (it.key() == "bars" || it.key() == "chords") continue;
            auto inst = instruments.find(it.key());
            if (inst == instruments.end()) return r.Fail(spath + "." + it.key(), "no instrument of that name");
            if (!it.value().is_string()) return r.Fail(spath + "." + it.key(), "expected a pattern string");
            // The search always finds a part here: the name was just found among the instruments,
            // each of which added one, and a scratch list is a copy of those parts.
            Part* part = nullptr;
            for (Part& p : parts)
                if (p.instrument == it.key()) part = &p;
            if (!ParsePattern(r, spath + "." + it.key(), it.value().get<std::string>(), inst->second.voice.drum != Drum::None,
                              inst->second.octave, chords, stepsPerBar, at, sectionSteps, part->notes))
                return false;
        }
        return true;
    };
    for (auto it = j["sections"].begin(); it != j["sections"].end(); ++it) {
        std::vector<Part> scratch = out.parts;
        int steps = 0;
        if (!section(it.key(), 0, scratch, steps)) return false;
    }
    int at = 0;
    for (size_t o = 0; o < j["order"].size(); ++o) {
        const json& sn = j["order"][o];
        const std::string opath = name + ".order[" + std::to_string(o) + "]";
        if (!sn.is_string()) return r.Fail(opath, "expected a section name");
        const std::string sname = sn.get<std::string>();
        if (!j["sections"].contains(sname)) return r.Fail(opath, "no section named \"" + sname + "\"");
        int sectionSteps = 0;
        // A section named twice in the order is read again at its new position, so each playing
        // adds its own notes.
        if (!section(sname, at, out.parts, sectionSteps)) return false;
        at += sectionSteps;
        // Tested after every section, so an overlong order stops early and `at` stays small enough
        // for an int.
        if (at > kMaxTrackBars * stepsPerBar)
            return r.Fail(name + ".order", "longer than " + std::to_string(kMaxTrackBars) + " bars");
    }
    out.totalSteps = at;
    // The legato factor is folded into the notes' voice length at render time.
    for (Part& p : out.parts) p.voice.length = instruments[p.instrument].legato;
    return r.ok();
}

// An explicit duration wins, even if it cuts sounds short. Otherwise the length is the latest
// layer end plus enough echoes to fall to 2%: with feedback 0.5, log(0.02) / log(0.5) is about
// 5.6, so 6 delays are added.
float EffectSeconds(const Effect& e) {
    if (e.duration > 0) return e.duration;
    float end = 0;
    for (const Layer& L : e.layers) end = std::max(end, LayerEnd(L));
    if (e.echoDelay > 0 && e.echoFeedback > 0) end += e.echoDelay * std::ceil(std::log(0.02f) / std::log(e.echoFeedback));
    return end;
}

std::vector<float> RenderEffect(const Effect& e) {
    Stereo buf;
    buf.wrap = e.loop;
    buf.frames = size_t(std::ceil(EffectSeconds(e) * kSampleRate));
    buf.data.assign(buf.frames * 2, 0.f);
    for (const Layer& L : e.layers)
        for (int r = 0; r < L.repeat; ++r)
            buf.Add(LayerMono(L, r), size_t((L.start + float(r) * L.repeatInterval) * kSampleRate), 1.f, L.pan);
    if (e.echoDelay > 0) {
        const size_t d = size_t(e.echoDelay * kSampleRate);
        // The echo is added in place, so a frame read at distance `d` already carries its own
        // echo, and one pass gives the whole decaying series. Left feeds right and right feeds
        // left, which makes the echoes alternate. A one-shot has nothing to read before `d`; a
        // loop starts at 0 and reads from its end.
        for (size_t i = e.loop ? 0 : d; i < buf.frames; ++i) {
            const size_t k = (i + buf.frames - d) % buf.frames;
            buf.data[2 * i] += e.echoFeedback * buf.data[2 * k + 1];
            buf.data[2 * i + 1] += e.echoFeedback * buf.data[2 * k];
        }
    }
    // A cut-short clip ends with a short fade instead of a click.
    const size_t fade = e.loop ? 0 : std::min<size_t>(buf.frames, kSampleRate / 200);
    // Counts back from the end: i = 0 is the last frame and becomes silent, and earlier frames
    // keep more of their level. Loops have a fade of 0, as a dip would be heard each time round.
    for (size_t i = 0; i < fade; ++i) {
        const float g = float(i) / float(fade);
        buf.data[2 * (buf.frames - 1 - i)] *= g;
        buf.data[2 * (buf.frames - 1 - i) + 1] *= g;
    }
    // Comes last, so that the peak is measured with overlaps, echo and fade included.
    Normalise(buf.data, e.gain);
    // A member of a local object would be copied by a plain return, so the move is spelled out.
    return std::move(buf.data);
}

// Always rendered as a loop: notes that ring past the last step are added to the beginning, so the
// repeat has no gap.
std::vector<float> RenderTrack(const Track& t) {
    Stereo buf;
    buf.wrap = true;
    buf.frames = size_t(std::llround(double(t.seconds()) * kSampleRate));
    buf.data.assign(buf.frames * 2, 0.f);
    const float step = t.stepSeconds();
    for (const Part& p : t.parts) {
        // Equal notes sound equal: render each (pitch, length) once.
        std::map<std::pair<float, int>, std::vector<float>> cache;
        for (const Note& n : p.notes) {
            // Velocity is left out of the key because Add applies it, so loud and soft strikes of
            // the same note share one rendering.
            auto key = std::make_pair(n.freq, n.steps);
            auto it = cache.find(key);
            if (it == cache.end()) {
                Layer L = p.voice;
                std::vector<float> mono;
                if (L.drum != Drum::None) {
                    mono = RenderDrum(L.drum, L.gain, L.seed);
                } else {
                    // Here the part's voice length is the legato fraction and not seconds. Two
                    // steps of 0.125 s at 0.9 sound for 0.225 s before the release. `L` is a copy,
                    // so the part keeps its fraction for the next note.
                    L.length = float(n.steps) * step * p.voice.length;
                    L.freq0 = L.freq1 = n.freq;
                    mono = RenderVoice(L, 0, 0);
                }
                it = cache.emplace(key, std::move(mono)).first;
            }
            // The position is computed from the step number each time and not summed up, so
            // rounding errors do not add up over a long track.
            buf.Add(it->second, size_t(std::llround(double(n.step) * step * kSampleRate)), n.velocity, p.voice.pan);
        }
    }
    if (t.echoDelay > 0 && t.echoMix > 0) {
        const size_t n = buf.frames, d = size_t(t.echoDelay * kSampleRate) % n;
        // Happens when the delay is a whole number of loops or shorter than one sample. Each frame
        // then echoes itself and a ring of `d` frames would be empty, so this case keeps a full
        // wet buffer.
        if (d == 0) {
            std::vector<float> wet(n * 2, 0.f);
            for (int pass = 0; pass < 3; ++pass)
                for (size_t i = 0; i < n; ++i) {
                    wet[2 * i] = buf.data[2 * i + 1] + t.echoFeedback * wet[2 * i + 1];
                    wet[2 * i + 1] = buf.data[2 * i] + t.echoFeedback * wet[2 * i];
                }
            for (size_t i = 0; i < n * 2; ++i) buf.data[i] += t.echoMix * wet[i];
        } else {
            // Three passes of a ping-pong echo round the loop: each wet frame depends on the one
            // `d` frames before it, so only the last `d` are kept (not a second copy of the
            // track). A frame takes its final wet part once no later frame reads it dry.
            std::vector<float> ring(d * 2, 0.f);
            size_t r = 0;
            for (int pass = 0; pass < 3; ++pass)
                for (size_t i = 0; i < n; ++i) {
                    // The frame `d` earlier, going round the loop. The ring slot `r` holds that
                    // same frame's wet value, because exactly `d` frames have been written since;
                    // this also holds from one pass to the next, so `r` is not reset.
                    const size_t k = (i + n - d) % n;
                    const float prevL = ring[2 * r], prevR = ring[2 * r + 1];
                    const float wetL = buf.data[2 * k + 1] + t.echoFeedback * prevR;
                    const float wetR = buf.data[2 * k] + t.echoFeedback * prevL;
                    if (pass == 2) {
                        // Frame k has just been read dry for the last time, so its wet part can go
                        // in. For i below `d` the ring still holds values from the pass before,
                        // and those frames are left to the next test. With n = 10 and d = 3,
                        // frames 0 to 6 are finished here and 7 to 9 below.
                        if (i >= d) {
                            buf.data[2 * k] += t.echoMix * prevL;
                            buf.data[2 * k + 1] += t.echoMix * prevR;
                        }
                        // The last `d` frames were read dry at the start of this pass, so they can
                        // take their wet part at once.
                        if (i >= n - d) {
                            buf.data[2 * i] += t.echoMix * wetL;
                            buf.data[2 * i + 1] += t.echoMix * wetR;
                        }
                    }
                    ring[2 * r] = wetL;
                    ring[2 * r + 1] = wetR;
                    if (++r == d) r = 0;
                }
        }
    }
    Normalise(buf.data, t.gain);
    return std::move(buf.data);
}

// Converts sample by sample and keeps the left and right interleaving, so the result has the same
// number of entries as the input.
PcmSamples ToPcm16(const std::vector<float>& stereo) {
    PcmSamples out(stereo.size());
    for (size_t i = 0; i < stereo.size(); ++i) out[i] = ToSample(stereo[i]);
    return out;
}

}  // namespace synth
