#pragma once
class Scene;

// "Showcase": the rendering and animation demo (parallax forest at dusk, terrain, the hero's
// rig walking and striking a training dummy, particles, camera shake and a shock ripple).
void BuildShowcaseScene(Scene& scene);
