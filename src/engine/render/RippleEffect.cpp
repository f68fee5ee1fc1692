/*
 * Bends the picture along an expanding ring and darkens its borders in a short pulse. Trigger()
 * sets the centre and zeroes the age, and Update() advances that age in unscaled time. Render()
 * works out radius, fade and vignette afresh from the age and the parameters, so no other state
 * carries over between frames.
 */
#include "engine/render/RippleEffect.hpp"

#include <cmath>

#include "engine/core/Time.hpp"

void RippleEffect::Trigger(Vec2 screenUv) {
    centre_ = screenUv;
    age_ = 0;
}

void RippleEffect::Update() {
    if (age_ < 1e8f) age_ += Time::unscaledDeltaTime();
}

void RippleEffect::Render(ScreenEffectPass& pass) {
    const float duration = GetFloat("_Duration", 0.45f);
    const float strength = GetFloat("_Strength", 0.012f);
    const float speed = GetFloat("_Speed", 1.6f);
    const float width = GetFloat("_Width", 0.12f);
    const float life = Mathf::Clamp01(age_ / duration);
    // Squared, so the pulse weakens fast and ends softly: 0.25 is left at half the duration, 0 at
    // its end.
    const float fade = (1.f - life) * (1.f - life);
    const float radius = age_ * speed;
    const float aspect = pass.size().x / pass.size().y;
    pass.DrawWarped(kCols, kRows, [&](Vec2 uv, Vec2& offset, SDL_Color& color) {
        // Distances in screen heights, so the ring stays round on any window.
        const Vec2 d{(uv.x - centre_.x) * aspect, uv.y - centre_.y};
        const float dist = d.Length();
        const float x = (dist - radius) / width;
        if (std::fabs(x) >= 1.f || dist < 1e-4f) return;
        // Zero at both rims of the ring (x = -1 and 1), so the bend meets the still picture
        // without a step.
        const float wave = std::sin(x * Mathf::PI) * (1.f - x * x) * strength * fade;
        offset = Vec2{d.x / dist / aspect, d.y / dist} * -wave;
        const Uint8 lift = static_cast<Uint8>(255 - static_cast<int>(std::fabs(wave) / strength * 30.f));
        color = SDL_Color{255, lift, lift, 255};
    });
    if (pass.inPlace() && GetTexture("_Vignette")) {
        // The same darkening as the vignette art, as a colour field: a faded full-screen image
        // is the software renderer's slowest draw.
        const float alpha = GetFloat("_VignetteAlpha", 0.45f) * fade * 0.6f;
        // The centre stays clear, the middle of an edge gets (0.806 - 0.55) / 0.45 = about 0.57 of
        // alpha, and corners (length 1.14) are clamped to all of it.
        pass.Shade(16, 9, SDL_Color{0x1a, 0x0f, 0x24, 255}, [&](Vec2 uv) {
            const Vec2 d{(uv.x - 0.5f) / 0.62f, (uv.y - 0.5f) / 0.62f};
            return alpha * Mathf::Clamp01((d.Length() - 0.55f) / 0.45f);
        });
    } else if (SvgImage* vignette = GetTexture("_Vignette")) {
        if (Texture* t = vignette->TextureForSize(pass.size().x, pass.size().y)) {
            const Uint8 a = static_cast<Uint8>(255.f * GetFloat("_VignetteAlpha", 0.45f) * fade);
            pass.Overlay(t, SDL_FRect{0, 0, 1, 1}, SDL_Color{255, 255, 255, a});
        }
    }
}
