/*
 * Passes the snow settings to the material, turning the flag into 0 or 1 and scaling the speed, so
 * the default 0.275 arrives as 1.65.
 */
#include "services/screenfx/Snow.hpp"

void Snow::SetParameters(Material& m) {
    m.SetTexture("Texture2", Texture2.get());
    m.SetFloat("_Value", Fade);
    m.SetFloat("_Value2", Intensity);
    m.SetFloat("_Value4", Speed * 6.f);
    m.SetFloat("_Value5", Size);
    m.SetFloat("_Visualize", _Visualize ? 1.f : 0.f);
    m.SetFloat("_FixDistance", _FixDistance);
    m.SetFloat("Drop_Near", Snow_Near);
    m.SetFloat("Drop_Far", Snow_Far);
    m.SetFloat("Drop_With_Obj", SnowWithoutObject);
}
