/*
 * Moves a keyboard or pad focus between the controls on the screen by their positions. Navigate
 * takes each step: it picks a target through Toward, Following or Default, which all choose from
 * Candidates, and hands it to Focus. Focus swaps the focused look, then sets focused_ and visible_
 * before it calls PlaceFrame, which reads both. PointerUsed hides the focus but leaves focused_
 * alone, so the next direction can show it on the same control. Refresh needs the positions of a
 * finished layout and repairs the focus when its control is gone or covered.
 */
#include "engine/ui/FocusNavigator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/input/VirtualButtons.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiSystem.hpp"

namespace {
Vec2 Center(const Selectable& s) {
    const RectTransform* rt = s.GetComponent<RectTransform>();
    return rt ? rt->screenCenter() : Vec2{};
}
Vec2 DirectionOf(Input::Nav nav) {
    switch (nav) {
    case Input::Nav::Up: return {0, -1};  // window pixels grow downwards
    case Input::Nav::Down: return {0, 1};
    case Input::Nav::Left: return {-1, 0};
    case Input::Nav::Right: return {1, 0};
    default: return {};
    }
}
}  // namespace

Selectable* FocusNavigator::focused() const {
    Selectable* s = focused_.Get();
    return s && s->isActiveAndEnabled() ? s : nullptr;
}

// A control that is covered, off the screen or not yet laid out cannot take the focus. The last
// test asks the event system what a press at the centre would hit, so a control with another one
// over its centre is out even if its edges show.
bool FocusNavigator::Reachable(const Selectable& s) const {
    if (!s.navigable || !s.isActiveAndEnabled() || !s.IsInteractable()) return false;
    const RectTransform* rt = s.GetComponent<RectTransform>();
    if (!rt || !rt->laidOut()) return false;
    const Vec2 c = rt->screenCenter();
    const Vec2 screen = UiSystem::Instance() ? UiSystem::Instance()->screenSize() : Vec2{};
    if (c.x < 0 || c.y < 0 || c.x > screen.x || c.y > screen.y) return false;
    return events_.SelectableAt(c) == &s;
}

std::vector<Selectable*> FocusNavigator::Candidates() const {
    std::vector<Selectable*> out;
    for (const Ref<Selectable>& r : Selectable::all())
        if (Selectable* s = r.Get(); s && Reachable(*s)) out.push_back(s);
    return out;
}

Selectable* FocusNavigator::Default() const {
    const Vec2 screen = UiSystem::Instance() ? UiSystem::Instance()->screenSize() : Vec2{};
    const Vec2 middle = screen * 0.5f;
    Selectable* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Selectable* s : Candidates()) {
        const Vec2 d = Center(*s) - middle;
        // Squared distance gives the same order as distance, so no root is needed. It decides
        // between equal priorities alone: priority 1 at 500 pixels beats priority 0 at 10.
        const float distance = d.x * d.x + d.y * d.y;
        if (!best || s->focusPriority > best->focusPriority ||
            (s->focusPriority == best->focusPriority && distance < bestDistance))
            best = s, bestDistance = distance;
    }
    return best;
}

Selectable* FocusNavigator::Toward(const Selectable& from, Vec2 direction) const {
    const Vec2 origin = Center(from);
    // What lies within 30 degrees of the direction comes first; else anything on that side.
    constexpr float kCone = 0.577f;  // tan 30 degrees
    Selectable* best = nullptr;
    bool bestInCone = false;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : Candidates()) {
        if (s == &from) continue;
        const Vec2 v = Center(*s) - origin;
        const float along = v.x * direction.x + v.y * direction.y;
        if (along <= 1.f) continue;  // not that way
        const float across = std::abs(v.x * direction.y - v.y * direction.x);
        // Going right, a control 100 along and 50 across is in the cone (50 <= 57.7) and scores
        // 200; one 40 along and 60 across is outside and scores 160. The first wins, as the cone
        // is compared before the score.
        const bool inCone = across <= along * kCone;
        // Straight ahead beats nearer but off to the side.
        const float score = along + 2.f * across;
        if ((inCone && !bestInCone) || (inCone == bestInCone && score < bestScore))
            best = s, bestScore = score, bestInCone = inCone;
    }
    return best;
}

Selectable* FocusNavigator::Following(const Selectable& from) const {
    // Reading order: rows from the top, left to right in a row; round to the first after the last.
    std::vector<Selectable*> all = Candidates();
    if (all.empty()) return nullptr;
    std::stable_sort(all.begin(), all.end(), [](const Selectable* a, const Selectable* b) {
        const Vec2 ca = Center(*a), cb = Center(*b);
        if (std::abs(ca.y - cb.y) > 8.f) return ca.y < cb.y;
        return ca.x < cb.x;
    });
    auto it = std::find(all.begin(), all.end(), &from);
    // A control that is not in the list, or is the last in it, leads to the first.
    if (it == all.end() || ++it == all.end()) return all.front();
    return *it;
}

void FocusNavigator::Focus(Selectable* s) {
    if (Selectable* old = focused(); old && old != s) old->SetFocused(false);
    focused_ = s;
    visible_ = s != nullptr;
    if (s) s->SetFocused(true);
    PlaceFrame();
}

void FocusNavigator::PointerUsed() {
    if (!visible_) return;
    visible_ = false;
    if (Selectable* s = focused()) s->SetFocused(false);
    PlaceFrame();
}

void FocusNavigator::Navigate(Input::Nav nav) {
    if (held) return;
    if (allowed && !allowed()) return PointerUsed();
    Selectable* current = focused();
    // Covered since the last step: it counts as no focus, so Submit cannot press it and a
    // direction goes to Default() instead.
    if (current && !Reachable(*current)) current = nullptr;
    if (nav == Input::Nav::Cancel) {
        if (visible()) VirtualButtons::Back();
        return;
    }
    if (nav == Input::Nav::Submit) {
        if (visible() && current) current->OnSubmit();
        return;
    }
    // The first step only shows where the focus is.
    if (!visible() || !current) {
        Focus(current ? current : Default());
        return;
    }
    if (nav == Input::Nav::Next) {
        Focus(Following(*current));
        return;
    }
    const Vec2 direction = DirectionOf(nav);
    // The control has the first say: when it returns true the step is used up and the focus stays.
    if (current->OnNavigate(direction)) return;
    if (Selectable* next = Toward(*current, direction)) Focus(next);
}

// When the control is covered and Default() finds nothing to move to, the focus stays and the
// frame is still placed on it.
void FocusNavigator::Refresh() {
    if (!visible_) return;
    if (allowed && !allowed()) return PointerUsed();
    Selectable* current = focused();
    // Gone with its screen or its popup: the next key shows the focus on what is there now.
    if (!current) {
        visible_ = false;
        PlaceFrame();
        return;
    }
    // A popup opened over it: the focus moves into what is in front.
    if (!Reachable(*current))
        if (Selectable* front = Default()) return Focus(front);
    PlaceFrame();
}

void FocusNavigator::PlaceFrame() {
    Selectable* s = visible() ? focused() : nullptr;
    GameObject* frame = frame_.Get();
    if (!s || frameSprite.empty()) {
        if (frame) frame->SetActive(false);
        return;
    }
    if (!frame) {
        frame = GameObject::Create("FocusFrame", s->transform());
        auto* rt = frame->AddComponent<RectTransform>();
        // Negative margins grow the frame past the control: with a padding of 12 it is 24 units
        // wider and taller.
        rt->SetStretch(-framePadding, -framePadding, -framePadding, -framePadding);
        auto* image = frame->AddComponent<Image>();
        image->SetSprite(frameSprite);
        // The frame lies on top of the control, so if it took pointers the hit test in Reachable()
        // could find it instead.
        image->raycastTarget = false;
        frame_ = frame;
    } else if (frame->transform()->parent() != s->transform()) {
        frame->transform()->SetParent(s->transform(), false);
    }
    // Drawn over the control and its caption.
    frame->transform()->SetAsLastSibling();
    frame->SetActive(true);
}
