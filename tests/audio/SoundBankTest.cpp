/*
 * Checks the shipped sound assets against the code that asks for them. One test loads the whole
 * bank and walks the SoundID values, looking for a clip of fitting length under each name. The
 * other leaves the loaded bank aside: it parses the entries of effects.json itself, compares their
 * recipes and renders them afresh to measure their peaks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/SoundBank.hpp"
#include "engine/audio/Synth.hpp"
#include "services/SoundID.hpp"

namespace {

const std::string kSounds = ZORVAN_ASSET_DIR "/sounds";

TEST(GameSoundBank, EveryIdentifierHasItsClipAndTheMusicLoopsLongEnough) {
    SoundBank bank;
    std::string error;
    ASSERT_TRUE(bank.Load(kSounds, "", false, error)) << error;
    EXPECT_EQ(bank.clips().size(), size_t(SoundID::Count));
    for (int32_t i = 0; i < int32_t(SoundID::Count); ++i) {
        const char* name = SoundName(SoundID(i));
        auto clip = bank.Get(name);
        ASSERT_TRUE(clip) << name;
        // The order of the enum decides which length rule applies: identifiers below
        // kFirstEffectSound are held to the music's 30 s minimum.
        if (i < kFirstEffectSound) {
            EXPECT_GE(clip->length(), 30.f) << name;
        } else {
            EXPECT_GT(clip->length(), 0.05f) << name;
            EXPECT_LT(clip->length(), 6.f) << name << ": effects are short";
        }
    }
}

TEST(GameSoundBank, EffectsAreDistinctAndNeverClip) {
    std::string text;
    ASSERT_TRUE(SoundBank::ReadFile(kSounds + "/effects.json", text));
    const nlohmann::json effects = nlohmann::json::parse(text);
    std::set<std::string> recipes;
    for (auto it = effects.begin(); it != effects.end(); ++it) {
        // The set holds only the layers as text, so two effects that differ just in gain, echo or
        // another field outside layers still count as the same.
        EXPECT_TRUE(recipes.insert(it.value()["layers"].dump()).second) << it.key() << " sounds like another effect";
        synth::Effect e;
        std::string error;
        ASSERT_TRUE(synth::ParseEffect(it.value(), it.key(), "effects.json", e, error)) << error;
        const std::vector<float> pcm = synth::RenderEffect(e);
        float peak = 0;
        for (float s : pcm) peak = std::max(peak, std::fabs(s));
        EXPECT_LE(peak, synth::kPeakTarget + 1e-4f) << it.key();
        EXPECT_GT(peak, 0.05f) << it.key() << " is silent";
    }
}

}  // namespace
