#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/SoundBank.hpp"
#include "engine/audio/Synth.hpp"

namespace {

struct BadRecipe {
    const char* recipe;
    const char* expected;  // the whole error line
};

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
        ASSERT_FALSE(synth::ParseEffect(j.begin().value(), j.begin().key(), "effects.json", e, error)) << c.recipe;
        EXPECT_EQ(error, c.expected);
    }
}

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
    char tmpl[] = "/tmp/zorvan-bank-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    std::ofstream(dir + "/bank.json") << R"({"effects": ["fx.json"]})";
    std::ofstream(dir + "/fx.json") << R"({"Ok": {"layers": [{}]}, "Bad": {"layers": [{"sustain": 2}]}})";
    SoundBank bank;
    std::string error;
    EXPECT_FALSE(bank.Load(dir, "", false, error));
    EXPECT_EQ(error, "fx.json: Bad.layers[0].sustain: expected a number from 0 to 1");
    std::ofstream(dir + "/fx.json") << "{ not json";
    EXPECT_FALSE(bank.Load(dir, "", false, error));
    EXPECT_EQ(error, "fx.json: not valid JSON");
    std::system(("rm -rf '" + dir + "'").c_str());
}

TEST(SoundRecipe, NotesAndRenderedLevels) {
    EXPECT_EQ(synth::ParseNoteName("A4"), 69);
    EXPECT_EQ(synth::ParseNoteName("C#5"), 73);
    EXPECT_EQ(synth::ParseNoteName("Bb3"), 58);
    EXPECT_EQ(synth::ParseNoteName("H4"), -1);
    EXPECT_NEAR(synth::NoteFrequency(69), 440.f, 1e-3f);

    // A track is an exact number of bars, peaks at -1 dBFS and joins its own start smoothly.
    synth::Track t;
    std::string error;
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
        if (i >= 2) largestStep = std::max(largestStep, std::fabs(pcm[i] - pcm[i - 2]));
    }
    EXPECT_NEAR(peak, synth::kPeakTarget, 1e-4f);
    const float seam = std::fabs(pcm[0] - pcm[pcm.size() - 2]);
    EXPECT_LE(seam, largestStep) << "the loop seam jumps more than any step inside the track";
}

}  // namespace
