#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"

class Renderer;

// What a world drawable sees while drawing: the camera mapping and the renderer.
struct WorldView {
    Renderer* renderer = nullptr;
    Vec2 center;        // world point at the middle of the picture
    float ppu = 1;      // pixels per world unit
    Vec2 size;          // picture size, pixels
    Vec2 minWorld, maxWorld;  // visible world rectangle

    Vec2 ToPixel(Vec2 w) const { return {(w.x - center.x) * ppu + size.x * 0.5f, size.y * 0.5f - (w.y - center.y) * ppu}; }
    bool Visible(Vec2 lo, Vec2 hi) const {
        return hi.x >= minWorld.x && lo.x <= maxWorld.x && hi.y >= minWorld.y && lo.y <= maxWorld.y;
    }
};

// Base of every component drawn in the world: sorting layer, order in layer, draw callback.
// Draw order: sorting layer (in the order defined), then order in layer, then larger z first
// (farther away), then the order in which renderers were enabled.
class Renderable : public Component {
public:
    ~Renderable() override;

    int sortingLayerID() const;
    const std::string& sortingLayerName() const;
    void SetSortingLayer(const std::string& name);
    void SetSortingLayerID(int id) { sortingLayer_ = id; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    void OnEnable() override;
    void OnDisable() override;

    // Draws into the view. Called once per rendered frame while active and enabled.
    virtual void Draw(const WorldView& view) = 0;
    // World-space bounds for culling; return false to be drawn always.
    virtual bool Bounds(Vec2& /*min*/, Vec2& /*max*/) const { return false; }
    // Makes what drawing will need (rasters at the view's scale) without drawing: called once
    // after a scene loads for what is out of view, so that nothing is made mid-level.
    virtual void Prepare(const WorldView& /*view*/) {}

private:
    friend class RenderSystem;
    int sortingLayer_ = -1;  // -1: the "Default" layer, wherever the list puts it
    int sortingOrder_ = 0;
    uint64_t sequence_ = 0;
    bool registered_ = false;
};
