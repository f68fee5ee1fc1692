#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Renderer.hpp"

class ScreenEffectPass;
class Material;
class NoiseTexture;

// A full-screen program found by name: how a screen effect turns its parameters into a
// picture. Our renderer has no shaders, so a program draws with what a pass offers (mesh warp,
// colour fields, overlays).
using ScreenShader = void (*)(ScreenEffectPass& pass, const Material& material);

class ScreenShaders {
public:
    static void Register(std::string name, ScreenShader shader);
    // Null when no program has that name.
    static ScreenShader Find(std::string_view name);

private:
    struct Entry {
        std::string name;
        ScreenShader shader;
    };
    static std::vector<Entry>& Entries();
};

// The parameters a screen program reads: named floats, 4-vectors and textures. Setting an
// existing name again allocates nothing, so an effect may set everything every frame.
class Material {
public:
    explicit Material(ScreenShader shader) : shader_(shader) {}
    ScreenShader shader() const { return shader_; }

    void SetFloat(std::string_view name, float value) { Slot(name).f = value; }
    void SetVector(std::string_view name, Vec4 value) { Slot(name).v = value; }
    void SetTexture(std::string_view name, SvgImage* image) { Slot(name).texture = image; }
    void SetNoise(std::string_view name, const NoiseTexture* field) { Slot(name).noise = field; }
    float GetFloat(std::string_view name, float fallback = 0.f) const;
    Vec4 GetVector(std::string_view name, Vec4 fallback = {}) const;
    SvgImage* GetTexture(std::string_view name) const;
    const NoiseTexture* GetNoise(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

private:
    struct Param {
        std::string name;
        float f = 0;
        Vec4 v{};
        SvgImage* texture = nullptr;  // owned by the effect that set it
        const NoiseTexture* noise = nullptr;
    };
    Param& Slot(std::string_view name);
    const Param* Find(std::string_view name) const;
    ScreenShader shader_;
    std::vector<Param> params_;
};
