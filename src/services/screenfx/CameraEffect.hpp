#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ScreenEffect.hpp"

// What the five camera effects (lens rain, broken glass, running drops, mist, snow) share:
// the program found by name, the effect's own clock, the material made on first use and
// dropped when the effect is switched off, and the textures loaded by resource name. Every
// rendered frame the clock moves on, the subclass hands its settings to the material, and the
// program redraws the picture. Without a program the picture passes unchanged; on a renderer
// that cannot run full-screen effects the component switches itself off.
//
// Drawing never feeds back into the game: the clock runs only when a frame is drawn, and the
// drops' chance comes from the effect's own generator, not the game's seeded one.
class CameraEffect : public ScreenEffect {
public:
    static constexpr float kTimeWrap = 100.f;  // seconds

    std::string shaderName;         // "CameraEffect/..."; read when the component wakes
    ScreenShader SCShader = nullptr;
    float TimeX = 1.f;              // seconds, wraps to 0 past kTimeWrap
    std::unique_ptr<Material> SCMaterial;

    void Awake() override;
    void OnDisable() override;
    void Render(ScreenEffectPass& pass) override;

    // One rendered frame without a picture: the clock, the per-frame state and the material's
    // parameters, as Render does before drawing. `resolution` is the picture in pixels.
    void AdvanceFrame(float frameSeconds, Vec2 resolution);
    // True when this renderer can run full-screen effects.
    static bool Supported();

protected:
    explicit CameraEffect(std::string shader) : shaderName(std::move(shader)) {}
    // Loads the textures the effect needs (art/fx/screen/<name>.svg).
    virtual void LoadTextures() {}
    // Per-frame state of the effect (after the clock moved).
    virtual void Step(float /*frameSeconds*/) {}
    // The effect's settings into the material.
    virtual void SetParameters(Material& m) = 0;
    static ImageHandle LoadResource(const std::string& name);
    // Whether the effect reports the picture size ("_ScreenResolution").
    bool sendsResolution_ = true;
};
