#pragma once

class Scene;

// "TrapShowcase": a short stretch of ruins with every trap, destructible pots and pickups, the
// hero at its start. For looking at the hazards and trying them out.
void BuildTrapShowcaseScene(Scene& scene);
