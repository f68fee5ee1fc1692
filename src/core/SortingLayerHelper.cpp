/*
 * Copies the layer and order to the renderer, searching for one only while the reference is empty.
 */
#include "core/SortingLayerHelper.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Renderable.hpp"

void SortingLayerHelper::OnValidate() {
    if (!_renderer) _renderer = GetComponent<Renderable>();
    Renderable* r = _renderer.Get();
    if (!r) return;
    r->SetSortingLayer(layerID);
    r->SetSortingOrder(orderID);
}
