#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Renderer.hpp"

// One full-screen pass of a screen effect: the finished picture (`source`) is redrawn into the
// current output, through a warped grid mesh and with overlays on top.
class ScreenEffectPass {
public:
    ScreenEffectPass(Renderer& r, Texture* source, Vec2 size) : renderer(r), source_(source), size_(size) {}

    Renderer& renderer;
    Texture* source() const { return source_; }
    Vec2 size() const { return size_; }  // pixels

    // Draws the source unchanged.
    void Copy(SDL_Color tint = {255, 255, 255, 255});
    // Draws the source through a cols × rows grid; `warp(uv)` gives each grid point's offset in
    // uv units (what it samples, relative to where it sits) and its colour.
    using Warp = std::function<void(Vec2 uv, Vec2& sampleOffset, SDL_Color& color)>;
    void DrawWarped(int cols, int rows, const Warp& warp);
    // A texture over the picture (uv rectangle given in 0..1 of the screen).
    void Overlay(Texture* texture, SDL_FRect screenUv, SDL_Color tint, BlendMode blend = BlendMode::Alpha);
    void Fill(SDL_Color color, BlendMode blend = BlendMode::Alpha);

private:
    Texture* source_;
    Vec2 size_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<uint8_t> moved_;
};

// A component that redraws the whole finished picture every frame (lens rain, ripples, snow).
// Put it on the camera object. Parameters work like a material's: named floats, vectors and
// textures that the effect reads when it draws. Several effects run in the order they were
// enabled. An effect that is not `active()` costs nothing: the picture is drawn directly.
class ScreenEffect : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    ~ScreenEffect() override;

    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0.f) const;
    void SetVector(const std::string& name, Vec3 value) { vectors_[name] = value; }
    Vec3 GetVector(const std::string& name, Vec3 fallback = {}) const;
    void SetTexture(const std::string& name, ImageHandle image) { textures_[name] = std::move(image); }
    SvgImage* GetTexture(const std::string& name) const;

    // False when the effect would change nothing this frame (skipped entirely).
    virtual bool active() const { return true; }
    // Draws `pass.source()` into the current output. Must cover the whole picture.
    virtual void Render(ScreenEffectPass& pass) = 0;

private:
    friend class RenderSystem;
    bool registered_ = false;
    std::map<std::string, float> floats_;
    std::map<std::string, Vec3> vectors_;
    std::map<std::string, ImageHandle> textures_;
};
