#pragma once
#include <string>

// In bounding-box units (a gradient's default) a plain number is a fraction of the box: x2="1"
// is the box's far edge. SDL2_image's rasteriser reads such numbers as user-space coordinates
// instead, so a gradient written that way collapses into its first pixel or two and the shape
// comes out in one flat colour. Percentages it reads right: this rewrites every plain number in
// the coordinates of a bounding-box gradient as the percentage it means (x2="1" becomes
// x2="100%"). Gradients in user space, or inheriting their units through a reference, are left
// as they are.
struct SvgBoxUnits {
    // Returns how many attributes were rewritten.
    static int Apply(std::string& svg);
};
