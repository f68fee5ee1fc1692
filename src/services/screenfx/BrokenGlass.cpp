#include "services/screenfx/BrokenGlass.hpp"

void BrokenGlass::SetParameters(Material& m) {
    m.SetTexture("_MainTex2", Texture2.get());
    m.SetFloat("_Value", LightReflect);
    m.SetFloat("_Value2", Broken_Small);
    m.SetFloat("_Value3", Broken_Medium);
    m.SetFloat("_Value4", Broken_High);
    m.SetFloat("_Value5", Broken_Big);
}
