/*
 * Keeps screen programs in a table by name and material parameters in a small list, both searched
 * in order. Setters reach a parameter through Slot, which adds it when absent, while getters go
 * through Find and change nothing.
 */
#include "engine/render/Material.hpp"

std::vector<ScreenShaders::Entry>& ScreenShaders::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

void ScreenShaders::Register(std::string name, ScreenShader shader) {
    for (Entry& e : Entries())
        if (e.name == name) {
            // Registering a name again replaces its program.
            e.shader = shader;
            return;
        }
    Entries().push_back(Entry{std::move(name), shader});
}

ScreenShader ScreenShaders::Find(std::string_view name) {
    for (const Entry& e : Entries())
        if (e.name == name) return e.shader;
    return nullptr;
}

// The reference holds only until the next new name, since growing params_ can move its elements.
Material::Param& Material::Slot(std::string_view name) {
    for (Param& p : params_)
        if (p.name == name) return p;
    params_.push_back(Param{std::string(name)});
    return params_.back();
}

const Material::Param* Material::Find(std::string_view name) const {
    for (const Param& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const Param* p = Find(name);
    // The fallback serves unknown names only; one set solely as another kind gives 0 here.
    return p ? p->f : fallback;
}

Vec4 Material::GetVector(std::string_view name, Vec4 fallback) const {
    const Param* p = Find(name);
    return p ? p->v : fallback;
}

SvgImage* Material::GetTexture(std::string_view name) const {
    const Param* p = Find(name);
    return p ? p->texture : nullptr;
}

const NoiseTexture* Material::GetNoise(std::string_view name) const {
    const Param* p = Find(name);
    return p ? p->noise : nullptr;
}
