/*
 * Exercises the path from recipe text to playable samples, using small recipes written into the
 * tests. Some cases hand parsed JSON straight to the synth functions and compare the error line or
 * the rendered levels. The others write a bank.json and its recipe files to a temporary directory,
 * load them through SoundBank and look at the clips and at the counts of rendered, cached and
 * deferred ones. The cache cases depend on order: an early load fills the cache directory, a later
 * one reads it, and after damage a load has to leave it mended for the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/SoundBank.hpp"
#include "engine/audio/Synth.hpp"

namespace {

// Shared by two tables whose recipes differ in shape: an effect's text wraps the recipe in an
// object under its name, while a track's text is the bare recipe and gets its name "T" from the
// test.
struct BadRecipe {
    const char* recipe;
    const char* expected;  // the whole error line
};

// The expected path counts layers from 0: in the second entry the first layer is well formed, and
// the error points to layers[1].
const BadRecipe kBadEffects[] = {
    {R"({"Jump": {"layers": [{"wave": "sqaure"}]}})",
     "effects.json: Jump.layers[0].wave: expected one of sine, triangle, square, saw, noise (got \"sqaure\")"},
    {R"({"Jump": {"layers": [{"wave": "sine"}, {"freq": "high"}]}})",
     "effects.json: Jump.layers[1].freq: expected a number or [from, to]"},
    {R"({"Coin": {"layers": [{"attack": -1}]}})", "effects.json: Coin.layers[0].attack: expected a number from 0 to 10"},
    {R"({"Coin": {"layers": [{"atack": 0.1}]}})", "effects.json: Coin.layers[0].atack: unknown field"},
    {R"({"Coin": {"gain": 3, "layers": [{}]}})", "effects.json: Coin.gain: expected a number from -40 to 0"},
    {R"({"Coin": {"layers": []}})", "effects.json: Coin.layers: expected a non-empty list"},
    {R"({"Coin": {}})", "effects.json: Coin.layers: missing"},
    {R"({"Coin": {"loop": true, "layers": [{}]}})", "effects.json: Coin.duration: a loop needs its duration"},
    {R"({"Coin": {"layers": [{"repeat": [0, 0.1]}]}})", "effects.json: Coin.layers[0].repeat[0]: expected a count from 1 to 64"},
    {R"({"Coin": {"layers": [{"drum": "cowbell"}]}})",
     "effects.json: Coin.layers[0].drum: expected one of kick, snare, hat, openhat, clap, tom, shaker (got \"cowbell\")"},
};

TEST(SoundRecipe, AMalformedEffectNamesTheFileAndTheField) {
    for (const BadRecipe& c : kBadEffects) {
        const nlohmann::json j = nlohmann::json::parse(c.recipe);
        synth::Effect e;
        std::string error;
        // Every entry holds a single effect, so begin() yields both its name and its recipe.
        ASSERT_FALSE(synth::ParseEffect(j.begin().value(), j.begin().key(), "effects.json", e, error)) << c.recipe;
        // The whole line is compared, so a change to a message, a permitted range or the list of
        // allowed words has to be made in the table as well.
        EXPECT_EQ(error, c.expected);
    }
}

// The first entry has two mistakes, a tempo of 500 and an order that names an undefined section,
// yet only the tempo is reported. For a bad line of notes the error quotes just the failing token,
// "H9" out of "C4*4 H9", and for a drum line the single character 'y'.
const BadRecipe kBadTracks[] = {
    {R"({"tempo": 500, "instruments": {}, "sections": {}, "order": ["A"]})",
     "T.json: T.tempo: expected a number from 40 to 240"},
    {R"({"instruments": {"lead": {}}, "sections": {"A": {"lead": "C4*4"}}, "order": ["B"]})",
     "T.json: T.order[0]: no section named \"B\""},
    {R"({"instruments": {"lead": {}}, "sections": {"A": {"lead": "C4*4 H9"}}, "order": ["A"]})",
     "T.json: T.sections.A.lead: \"H9\" is not a note, a chord degree or \"c\""},
    {R"({"instruments": {"lead": {}}, "sections": {"A": {"bass": "C4"}}, "order": ["A"]})",
     "T.json: T.sections.A.bass: no instrument of that name"},
    {R"({"instruments": {"k": {"drum": "kick"}}, "sections": {"A": {"k": "x..y"}}, "order": ["A"]})",
     "T.json: T.sections.A.k: unknown drum step 'y' (use x X o . -)"},
    {R"({"instruments": {"lead": {}}, "sections": {"A": {"chords": "Am Q", "lead": "1"}}, "order": ["A"]})",
     "T.json: T.sections.A.chords: \"Q\" is not a chord"},
    {R"({"instruments": {"lead": {"octave": 12}}, "sections": {"A": {"lead": "1"}}, "order": ["A"]})",
     "T.json: T.instruments.lead.octave: expected a number from 0 to 8"},
};

TEST(SoundRecipe, AMalformedTrackNamesTheFileAndTheField) {
    for (const BadRecipe& c : kBadTracks) {
        synth::Track t;
        std::string error;
        ASSERT_FALSE(synth::ParseTrack(nlohmann::json::parse(c.recipe), "T", "T.json", t, error)) << c.recipe;
        EXPECT_EQ(error, c.expected);
    }
}

TEST(SoundRecipe, TheBankReportsABrokenFileOnce) {
    // mkdtemp overwrites the X characters in place, so the template has to be a writable array and
    // not a pointer to a literal. Each run gets a directory of its own.
    char tmpl[] = "/tmp/zorvan-bank-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before Load reads it.
    std::ofstream(dir + "/bank.json") << R"({"effects": ["fx.json"]})";
    std::ofstream(dir + "/fx.json") << R"({"Ok": {"layers": [{}]}, "Bad": {"layers": [{"sustain": 2}]}})";
    SoundBank bank;
    std::string error;
    EXPECT_FALSE(bank.Load(dir, "", false, error));
    EXPECT_EQ(error, "fx.json: Bad.layers[0].sustain: expected a number from 0 to 1");
    std::ofstream(dir + "/fx.json") << "{ not json";
    // The same bank and the same error string are used again after a failed load; the exact match
    // below shows that the new message replaces the old one and is not added to it.
    EXPECT_FALSE(bank.Load(dir, "", false, error));
    EXPECT_EQ(error, "fx.json: not valid JSON");
    std::system(("rm -rf '" + dir + "'").c_str());
}

TEST(SoundRecipe, MusicRendersInTheBackgroundAndIsCachedForTheNextStart) {
    char tmpl[] = "/tmp/zorvan-bank-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    // An ofstream creates files but no directories, so music/ must exist before Theme.json is
    // written.
    std::system(("mkdir -p '" + dir + "/music'").c_str());
    std::ofstream(dir + "/bank.json") << R"({"effects": ["fx.json"], "music": ["music/Theme.json"]})";
    std::ofstream(dir + "/fx.json") << R"({"Blip": {"layers": [{"freq": 880, "length": 0.05}]}})";
    std::ofstream(dir + "/music/Theme.json") << R"({"tempo": 120, "instruments": {"bass": {"octave": 2}},
        "sections": {"A": {"bars": 1, "chords": "Am", "bass": "1*4 5*4 8*4 5*4"}}, "order": ["A"]})";
    // The test only names this directory and never creates it; that is left to the bank.
    const std::string cache = dir + "/cache";
    {
        SoundBank bank;
        std::string error;
        ASSERT_TRUE(bank.Load(dir, cache, true, error, true)) << error;
        // With the last argument true, Load returns before the music is rendered, and the one
        // track is counted as deferred.
        EXPECT_EQ(bank.stats().deferred, 1);
        EXPECT_TRUE(bank.Get("Blip")->hasSamples()) << "effects are ready before Load returns";
        // One bar of four beats at 120 beats a minute is 4 × 0.5 s = 2 s. The recipe alone gives
        // this, so a caller can rely on the length while the samples are still being made.
        EXPECT_FLOAT_EQ(bank.Get("Theme")->length(), 2.f) << "the length is known at once";
        // The track's samples are checked only after this call, which sees the deferred render
        // through; Poll then has nothing outstanding to report.
        bank.Finish();
        EXPECT_FALSE(bank.Poll());
        ASSERT_TRUE(bank.Get("Theme")->hasSamples());
        // 2 s times 2 channels times the sample rate: the count includes both channels.
        EXPECT_EQ(bank.Get("Theme")->sampleCount(), size_t(2 * 2 * synth::kSampleRate));
    }
    // The first bank is gone with its scope, so whatever this one finds ready comes from the
    // files. Blip and Theme make the 2 from the cache, which leaves nothing to defer.
    SoundBank again;
    std::string error;
    ASSERT_TRUE(again.Load(dir, cache, true, error, true));
    EXPECT_EQ(again.stats().fromCache, 2);
    EXPECT_EQ(again.stats().deferred, 0);
    EXPECT_TRUE(again.Get("Theme")->hasSamples());
    std::system(("rm -rf '" + dir + "'").c_str());
}

// Cached effects play from their files mapped into memory (no copy held), with exactly the
// samples a render gives: on the start that renders them and on the next; without a cache they
// are held in memory.
TEST(SoundRecipe, CachedEffectsPlayFromTheirMappedFiles) {
    char tmpl[] = "/tmp/zorvan-bank-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const char* recipe = R"({"layers": [{"freq": 660, "length": 0.3, "pan": 0.4}], "echo": [0.05, 0.3]})";
    std::ofstream(dir + "/bank.json") << R"({"effects": ["fx.json"]})";
    std::ofstream(dir + "/fx.json") << std::string(R"({"Blip": )") + recipe + "}";
    synth::Effect effect;
    std::string error;
    ASSERT_TRUE(synth::ParseEffect(nlohmann::json::parse(recipe), "Blip", "fx.json", effect, error)) << error;
    // Rendered without any bank, so all three starts are held against the same independent
    // reference.
    const PcmSamples expected = synth::ToPcm16(synth::RenderEffect(effect));
    ASSERT_FALSE(expected.empty());
    const struct {
        const char* start;
        bool cache;
        int fromCache;
    } cases[] = {{"first start", true, 0}, {"from the cache", true, 1}, {"without a cache", false, 0}};
    // The order of the cases matters: the first start leaves the file that the second finds, and
    // the third gets no cache path and so counts 0 from the cache.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        SoundBank bank;
        ASSERT_TRUE(bank.Load(dir, c.cache ? dir + "/cache" : std::string(), true, error)) << error;
        EXPECT_EQ(bank.stats().fromCache, c.fromCache);
        const auto clip = bank.Get("Blip");
        EXPECT_EQ(clip->mapped(), c.cache);
        EXPECT_FALSE(clip->streamed());
        EXPECT_EQ(clip->sampleCount(), expected.size());
        EXPECT_TRUE(std::ranges::equal(clip->samples(), expected));
        // Handed to another bank (as the game's loader does), the samples go with the clip.
        SoundBank other;
        // The receiving bank loads the same directory first, so that it already knows a Blip for
        // the samples to go to.
        ASSERT_TRUE(other.Load(dir, "", false, error)) << error;
        other.AdoptSamples(bank);
        EXPECT_EQ(other.Get("Blip")->mapped(), c.cache);
        EXPECT_TRUE(std::ranges::equal(other.Get("Blip")->samples(), expected));
        // The samples are moved and not shared: the giving clip is empty afterwards, so its own
        // samples had to be compared before the adoption.
        EXPECT_FALSE(clip->hasSamples());
    }
    std::filesystem::remove_all(dir);
}

TEST(SoundRecipe, NotesAndRenderedLevels) {
    // The numbers are MIDI notes. From A4 at 69, C#5 lies 4 semitones higher at 73 and Bb3 lies 11
    // lower at 58; a letter outside A to G gives -1.
    EXPECT_EQ(synth::ParseNoteName("A4"), 69);
    EXPECT_EQ(synth::ParseNoteName("C#5"), 73);
    EXPECT_EQ(synth::ParseNoteName("Bb3"), 58);
    EXPECT_EQ(synth::ParseNoteName("H4"), -1);
    EXPECT_NEAR(synth::NoteFrequency(69), 440.f, 1e-3f);

    // A track is an exact number of bars, peaks at -1 dBFS and joins its own start smoothly.
    synth::Track t;
    std::string error;
    // The pad's release of 1.5 s and the kick on the pattern's last step both ring past the end of
    // the bar, so the loop seam is tested with sound that has to carry across it.
    ASSERT_TRUE(synth::ParseTrack(nlohmann::json::parse(R"({"tempo": 120,
        "instruments": {"pad": {"wave": "saw", "attack": 0.2, "release": 1.5, "octave": 3, "legato": 1},
                        "kick": {"drum": "kick"}},
        "sections": {"A": {"bars": 1, "chords": "Am", "pad": "c*16", "kick": "x..............x"}},
        "order": ["A"]})"), "T", "T.json", t, error)) << error;
    EXPECT_FLOAT_EQ(t.seconds(), 2.f);
    const std::vector<float> pcm = synth::RenderTrack(t);
    ASSERT_EQ(pcm.size(), size_t(2 * 2 * synth::kSampleRate));
    float peak = 0, largestStep = 0;
    for (size_t i = 0; i < pcm.size(); ++i) {
        peak = std::max(peak, std::fabs(pcm[i]));
        // Left and right samples alternate, so the previous sample of the same channel lies two
        // places back; the first pair has none.
        if (i >= 2) largestStep = std::max(largestStep, std::fabs(pcm[i] - pcm[i - 2]));
    }
    EXPECT_NEAR(peak, synth::kPeakTarget, 1e-4f);
    // The sample at size - 2 is the last one of the first channel, heard just before pcm[0] when
    // the track loops. The largest step inside the track is the yardstick, so no fixed threshold
    // is needed.
    const float seam = std::fabs(pcm[0] - pcm[pcm.size() - 2]);
    EXPECT_LE(seam, largestStep) << "the loop seam jumps more than any step inside the track";
}

}  // namespace

// A cached clip that was cut short, grown, scribbled on or written by an older build is rendered
// again (and the cache mended), never played as it is.
TEST(SoundRecipe, DamagedCacheFilesAreRenderedAgain) {
    char tmpl[] = "/tmp/zorvan-bank-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    std::ofstream(dir + "/bank.json") << R"({"effects": ["fx.json"]})";
    std::ofstream(dir + "/fx.json") << R"({"Blip": {"layers": [{"freq": 880, "length": 0.05}]},
        "Bloop": {"layers": [{"freq": 220, "length": 0.08}]}})";
    const std::string cache = dir + "/cache";
    PcmSamples fresh;
    {
        SoundBank bank;
        std::string error;
        ASSERT_TRUE(bank.Load(dir, cache, true, error)) << error;
        const auto made = bank.Get("Blip")->samples();
        // Copied into a vector of its own, so the reference stays valid once this bank is gone and
        // while the cache file is altered below.
        fresh.assign(made.begin(), made.end());
    }
    std::string blipFile;
    // The cache file's name begins with the clip's name and a dash, and the rest is not known
    // here, so the directory is searched for it.
    for (const auto& e : std::filesystem::directory_iterator(cache))
        if (e.path().filename().string().starts_with("Blip-")) blipFile = e.path().string();
    ASSERT_FALSE(blipFile.empty());
    // Taken once from the good file. The cases can go on using it because every round ends with
    // the file mended.
    const auto size = std::filesystem::file_size(blipFile);
    // The altered byte leaves the size as it was, so only a look at the content can find it. The
    // other three change the size: two bytes fewer, one byte more, or cut down to the bytes of the
    // samples alone.
    const struct {
        const char* damage;
        std::function<void()> apply;
    } cases[] = {
        {"a flipped byte", [&] { std::fstream f(blipFile, std::ios::in | std::ios::out | std::ios::binary); f.seekp(long(size / 2)); f.put('\x5a'); }},
        {"cut short", [&] { std::filesystem::resize_file(blipFile, size - 2); }},
        {"grown", [&] { std::ofstream(blipFile, std::ios::app | std::ios::binary) << 'x'; }},
        {"samples only (older build)", [&] { std::filesystem::resize_file(blipFile, fresh.size() * sizeof(int16_t)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        // No bank is alive at this point, so no clip still has the file mapped while it is
        // changed. Cutting a mapped file short would make a later read past its new end fault.
        c.apply();
        SoundBank bank;
        std::string error;
        ASSERT_TRUE(bank.Load(dir, cache, true, error)) << error;
        // Only Blip is rendered; Bloop still comes from its own untouched file, which gives one of
        // each.
        EXPECT_EQ(bank.stats().rendered, 1);
        EXPECT_EQ(bank.stats().fromCache, 1);
        EXPECT_TRUE(std::ranges::equal(bank.Get("Blip")->samples(), fresh));
        SoundBank mended;
        ASSERT_TRUE(mended.Load(dir, cache, true, error)) << error;
        // A further load looks at the file on disk, as the comparison above could pass on samples
        // held by the bank alone. It also makes sure that the next case damages a good file.
        EXPECT_EQ(mended.stats().fromCache, 2) << "the damaged file was replaced";
    }
    std::filesystem::remove_all(dir);
}
