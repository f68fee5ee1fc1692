#include "engine/ui/Graphic.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/RectTransform.hpp"

void UiMesh::Vertex(const RectTransform& rt, Vec2 local, Vec2 uv, SDL_Color color) {
    const Vec2 p = rt.LocalToScreen(local);
    vertices.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, color, SDL_FPoint{uv.x, uv.y}});
}

void UiMesh::Quad(const RectTransform& rt, const Vec2 corners[4], const Vec2 uvs[4], SDL_Color color) {
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) Vertex(rt, corners[i], uvs[i], color);
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::HitTest(Vec2 screen) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

SDL_Color Graphic::VertexColor(float alpha) const {
    Color c = color_ * tint;
    c.a *= alpha;
    return ToSdlColor(c);
}

TweenHandle Graphic::DoFade(float endAlpha, float duration) {
    Ref<Graphic> self(this);
    return Tween::Fade([self] { return self ? self->color() : Color{}; },
                       [self](Color c) {
                           if (self) self->SetColor(c);
                       },
                       endAlpha, duration)
        .SetTarget(this);
}

TweenHandle Graphic::DoColor(Color end, float duration) {
    Ref<Graphic> self(this);
    return Tween::To([self] { return self ? self->color() : Color{}; },
                     [self](Color c) {
                         if (self) self->SetColor(c);
                     },
                     end, duration)
        .SetTarget(this);
}
