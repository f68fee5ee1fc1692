/*
 * Remembers for each control which reading direction it is laid out in, and flips it only when
 * that differs from the language setting. The static methods attach the component and record the
 * starting direction; Apply later compares and flips. Since a flip undoes itself when repeated,
 * the recorded direction has to match the real layout at all times.
 */
#include "ui/MirrorInPersian.hpp"

#include <cmath>

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace {
// Swaps left and right and keeps the height; centred anchors fall through unchanged.
TextAnchor Turned(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperLeft: return TextAnchor::UpperRight;
    case TextAnchor::UpperRight: return TextAnchor::UpperLeft;
    case TextAnchor::MiddleLeft: return TextAnchor::MiddleRight;
    case TextAnchor::MiddleRight: return TextAnchor::MiddleLeft;
    case TextAnchor::LowerLeft: return TextAnchor::LowerRight;
    case TextAnchor::LowerRight: return TextAnchor::LowerLeft;
    default: return a;
    }
}
}  // namespace

void MirrorInPersian::Mark(Component* control) {
    if (!control) return;
    GameObject* go = control->gameObject();
    MirrorInPersian* m = go->GetComponent<MirrorInPersian>();
    if (!m) m = go->AddComponent<MirrorInPersian>();
    // The layout is taken as already right for the current language, so nothing moves here.
    m->persian_ = Setting::isIran;
    if (Slider* s = go->GetComponent<Slider>()) s->SetRightToLeft(m->persian_);
}

void MirrorInPersian::FromLeftToRight(Component* control) {
    if (!control) return;
    GameObject* go = control->gameObject();
    MirrorInPersian* m = go->GetComponent<MirrorInPersian>();
    if (!m) m = go->AddComponent<MirrorInPersian>();
    // The control must stand in its left-to-right layout when this is called, because Apply flips
    // it from there.
    m->persian_ = false;
    if (Slider* s = go->GetComponent<Slider>()) s->SetRightToLeft(false);
    m->Apply();
}

void MirrorInPersian::MirrorsPicture(Component* picture) {
    if (!picture) return;
    GameObject* go = picture->gameObject();
    MirrorInPersian* m = go->GetComponent<MirrorInPersian>();
    if (!m) Mark(picture);
    m = go->GetComponent<MirrorInPersian>();
    // A picture already marked keeps its scale, which Flip looks after from then on.
    if (m->turnsPicture_) return;
    m->turnsPicture_ = true;
    Transform* t = go->transform();
    Vec3 s = t->localScale();
    // Sets the sign outright instead of negating, so the result does not depend on the sign it
    // had.
    s.x = m->persian_ ? -std::fabs(s.x) : std::fabs(s.x);
    t->SetLocalScale(s);
}

void MirrorInPersian::Apply() {
    if (persian_ == Setting::isIran) return;
    // Recorded before the flip, because Flip reads it for the slider's direction.
    persian_ = Setting::isIran;
    Flip();
}

void MirrorInPersian::Flip() {
    if (RectTransform* rt = GetComponent<RectTransform>()) {
        // Both edges are read first, since each new anchor comes from the opposite old one: 0 to
        // 0.25 becomes 0.75 to 1. A pivot of 0 becomes 1, and an offset of 30 becomes -30.
        const float lo = rt->anchorMin.x, hi = rt->anchorMax.x;
        rt->anchorMin.x = 1 - hi;
        rt->anchorMax.x = 1 - lo;
        rt->pivot.x = 1 - rt->pivot.x;
        Vec2 p = rt->anchoredPosition();
        p.x = -p.x;
        rt->SetAnchoredPosition(p);
    }
    if (turnsPicture_) {
        Vec3 s = transform()->localScale();
        s.x = -s.x;
        transform()->SetLocalScale(s);
    }
    if (Text* t = GetComponent<Text>()) t->alignment = Turned(t->alignment);
    if (Slider* s = GetComponent<Slider>()) s->SetRightToLeft(persian_);
}
