/*
 * Lists a drawable with the current RenderSystem when it is enabled, takes it off when disabled or
 * destroyed, and translates its sorting layer between name and id.
 */
#include "engine/render/Renderable.hpp"

#include "engine/render/RenderSystem.hpp"
#include "engine/render/SortingLayer.hpp"

Renderable::~Renderable() {
    // The system's list holds raw pointers, so an entry still registered must leave it here.
    if (registered_)
        if (RenderSystem* rs = RenderSystem::Instance()) rs->Unregister(this);
}

const std::string& Renderable::sortingLayerName() const { return SortingLayer::NameOf(sortingLayer_); }
void Renderable::SetSortingLayer(const std::string& name) { sortingLayer_ = SortingLayer::IdOf(name); }

void Renderable::OnEnable() {
    if (RenderSystem* rs = RenderSystem::Instance()) rs->Register(this);
}

void Renderable::OnDisable() {
    if (registered_)
        if (RenderSystem* rs = RenderSystem::Instance()) rs->Unregister(this);
}

int Renderable::sortingLayerID() const { return sortingLayer_ < 0 ? SortingLayer::DefaultId() : sortingLayer_; }
