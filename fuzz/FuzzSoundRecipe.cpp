// libFuzzer harness: sound recipes, effects and music tracks, parsed and briefly rendered.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/Synth.hpp"
#include "engine/core/JsonLimits.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The bank refuses deeper files before parsing; so does this.
    if (JsonLimits::NestingDepth(text) > JsonLimits::kMaxDepth) return 0;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return 0;
    std::string error;
    synth::Effect effect;
    if (synth::ParseEffect(j, "fx", "fuzz.json", effect, error) && synth::EffectSeconds(effect) < 2.f)
        (void)synth::RenderEffect(effect);
    synth::Track track;
    error.clear();
    synth::ParseTrack(j, "track", "fuzz.json", track, error);
    return 0;
}
