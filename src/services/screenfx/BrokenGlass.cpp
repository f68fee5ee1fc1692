#include "services/screenfx/BrokenGlass.hpp"

void BrokenGlass::SetParameters(Material& m) {
    m.SetTexture("_MainTex2", Texture2.get());
    m.SetFloat("_Value", LightReflect);
    m.SetFloat("_Value2", Broken_Small);
    m.SetFloat("_Value3", Broken_Medium);
    m.SetFloat("_Value4", Broken_High);
    m.SetFloat("_Value5", Broken_Big);
}

void BrokenGlass::Prepare(Vec2 size, bool inPlace) {
    // A pattern is drawn over the whole picture: made at load it costs no frame a hitch.
    const float levels[4] = {Broken_Small, Broken_Medium, Broken_High, Broken_Big};
    for (int k = 0; k < 4; ++k)
        if (Mathf::Clamp01(levels[k]) > 0.f)
            ScreenEffectPass::PrepareImage(Texture2.get(), SDL_FRect{0, 0, size.x, size.y}, kPatterns[k], inPlace);
}
