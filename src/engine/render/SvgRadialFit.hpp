#pragma once
#include <string>

// SDL2_image's rasteriser draws a radial gradient in bounding-box units as a circle sized from
// the box's diagonal, where the SVG standard stretches it with the box: on anything wider than
// tall the glow is cut off or leaves a hard rim. This rewrites each ellipse or rect filled with
// such a gradient to use its own copy of the gradient in user space, with the transform that
// gives the standard's ellipse, so the rasteriser draws what any reference renderer draws.
// Gradients it cannot place exactly (inherited, transformed, used by paths) are left as they are.
struct SvgRadialFit {
    // Returns how many elements were rewritten.
    static int Apply(std::string& svg);
};
