#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/tween/Tween.hpp"

class RectTransform;
class Texture;
class Renderer;

// Triangles for one draw: vertices in window pixels.
struct UiMesh {
    Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // When the mesh is one unrotated, unflipped quad: where it lands (window pixels), the part of
    // the texture it shows (0..1) and its colour, so the canvas can blit it.
    int quads = 0;
    bool rect = false;
    SDL_FRect rectDst{}, rectUv{};
    SDL_Color rectColor{};
    // When the mesh is one untextured convex fan in one colour (a rounded panel): vertex 0 is
    // its centre, the others its outline in order, so the canvas can fill it row by row.
    bool convexFan = false;
    void Clear() {
        texture = nullptr;
        vertices.clear();
        indices.clear();
        quads = 0;
        rect = false;
        convexFan = false;
    }
    // Room for `quads` quads at once, so that the shared meshes do not grow mid-level.
    void Reserve(size_t quads) {
        vertices.reserve(4 * quads);
        indices.reserve(6 * quads);
    }
    static constexpr size_t kReservedQuads = 1024;  // a long outlined label, a radial fill
    // A quad from four local corners (lower-left, lower-right, upper-right, upper-left).
    void Quad(const RectTransform& rt, const Vec2 corners[4], const Vec2 uvs[4], SDL_Color color);
    void Vertex(const RectTransform& rt, Vec2 local, Vec2 uv, SDL_Color color);
    static constexpr float kMaxCellPixels = 256;  // side of the largest textured cell drawn
};

// Something drawn in a canvas: a colour, whether pointers can hit it, and its geometry.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    void SetAlpha(float a) { color_.a = a; }
    bool raycastTarget = true;

    // Fades the alpha (or the colour) with a tween that dies with this graphic.
    TweenHandle DoFade(float endAlpha, float duration);
    TweenHandle DoColor(Color end, float duration);

    RectTransform* rectTransform() const;
    // Pointers hit the rectangle (the default) as laid out last frame.
    virtual bool HitTest(Vec2 screen) const;
    // Fills `mesh` with this graphic's triangles (window pixels). `alpha` is the canvas groups'.
    virtual void Populate(UiMesh& mesh, float alpha) = 0;
    // A graphic that draws itself straight to the renderer (skeletons) returns true; the canvas
    // then skips its mesh.
    virtual bool DrawDirect(Renderer& /*renderer*/, float /*alpha*/) { return false; }
    // Where a hidden graphic would be drawn once shown (worked out by the layout at a load).
    struct Placement {
        RectTransform::Rect rect;     // as RectTransform::rect()
        Transform::Affine toScreen;   // local units -> window pixels
        float rasterFactor = 1;       // see rasterFactor()
        float canvasScale = 1;        // window pixels per canvas unit
    };
    // Makes what drawing it there will need (rasters, glyphs) while the screen loads, so that a
    // popup shown mid-level makes nothing new.
    virtual void PrepareHidden(const Placement& /*where*/) {}

    // Multiplied into the colour by controls for their pressed and disabled looks.
    Color tint{1, 1, 1, 1};
    // Set by the layout: the canvas groups' alpha and whether they let pointers through.
    float groupAlpha() const { return groupAlpha_; }
    bool groupBlocksRaycasts() const { return groupBlocks_; }
    // Set by the layout: what its drawn size is multiplied by to give the size its pictures are
    // rasterised at (below 1 while a zoom or a press makes it larger or smaller than at rest).
    float rasterFactor() const { return rasterFactor_; }

    void Awake() override;

protected:
    SDL_Color VertexColor(float alpha) const;
    Color color_{1, 1, 1, 1};

private:
    friend class UiSystem;
    float groupAlpha_ = 1;
    bool groupBlocks_ = true;
    float rasterFactor_ = 1;
};
