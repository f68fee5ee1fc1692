#pragma once
#include "engine/core/Math.hpp"
#include "engine/render/ScreenEffect.hpp"

// A shock ripple: a ring that runs out from a screen point, bending the picture, with a dark
// vignette pulse. Trigger() starts one; between ripples the effect costs nothing.
// Parameters: "_Strength" (uv units of bend, default 0.012), "_Speed" (screen heights per
// second, default 1.6), "_Width" (ring width, screen heights, default 0.12), "_Duration" (s,
// default 0.45); texture "_Vignette" drawn over the whole picture while a ripple runs.
class RippleEffect final : public ScreenEffect {
public:
    // `screenUv` is 0..1 across the picture, from the top-left.
    void Trigger(Vec2 screenUv);
    bool running() const { return age_ < GetFloat("_Duration", 0.45f); }

    void Update() override;
    bool active() const override { return running(); }
    void Render(ScreenEffectPass& pass) override;

    // Grid cells across the picture (the warp is smooth between grid points).
    static constexpr int kCols = 48;
    static constexpr int kRows = 27;

private:
    Vec2 centre_{0.5f, 0.5f};
    float age_ = 1e9f;
};
