/*
 * Copies the rain settings into the material under the generic slot names that the rain program
 * reads back when drawing.
 */
#include "services/screenfx/AtRain.hpp"

void AtRain::SetParameters(Material& m) {
    m.SetTexture("Texture2", Texture2.get());
    m.SetFloat("_Value", Fade);
    m.SetFloat("_Value2", Intensity);
    m.SetFloat("_Value3", DirectionX);
    m.SetFloat("_Value4", Speed);
    m.SetFloat("_Value5", Size);
    m.SetFloat("_Value6", Distortion);
    m.SetFloat("_Value7", StormFlashOnOff);
}
