/*
 * Plays one named animation at a time on its own clock. Update advances the time, starts the next
 * queued animation when it is due, and calls Apply, which works out the whole pose from the name
 * and elapsed time alone.
 */
#include "core/LoadingCurtain.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {
// Each half covers a little more than half the screen so that they overlap when closed.
constexpr float kHalfCover = 0.52f;
}  // namespace

void LoadingCurtain::SetAnimation(const std::string& name, bool loop) {
    current_ = name;
    loop_ = loop;
    time_ = 0;
    queue_.clear();
    Apply();
}

void LoadingCurtain::AddAnimation(const std::string& name, bool loop, float delay) {
    queue_.push_back(Queued{name, loop, delay});
}

// OutBounce touches full cover early and springs back, so "Close" counts only after its full time.
bool LoadingCurtain::closed() const { return current_ == "Idle" || (current_ == "Close" && time_ >= kCloseSeconds); }

void LoadingCurtain::Update() {
    time_ += Time::unscaledDeltaTime();
    if (!queue_.empty() && time_ >= queue_.front().delay) {
        // Copied because the erase destroys the front entry.
        Queued next = queue_.front();
        queue_.erase(queue_.begin());
        current_ = next.name;
        loop_ = next.loop;
        time_ = 0;
    }
    Apply();
}

void LoadingCurtain::Apply() {
    // How far the halves have come in: 0 open, 1 closed.
    float cover = 0, emblemScale = 0;
    if (current_ == "Close") {
        const float t = std::min(1.f, time_ / kCloseSeconds);
        // The factor 1.25 ends the bounce at 0.96 s of 1.2, leaving the halves at rest while the
        // emblem, which starts at 0.6 s, finishes growing.
        cover = Evaluate(Ease::OutBounce, std::min(1.f, t * 1.25f));
        emblemScale = Evaluate(Ease::OutBack, std::clamp((t - 0.5f) * 2.f, 0.f, 1.f));
    } else if (current_ == "Idle") {
        cover = 1;
        // Pulses between 0.94 and 1.06 about once a second.
        emblemScale = 1.f + 0.06f * std::sin(time_ * 6.f);
    } else if (current_ == "Open") {
        const float t = std::min(1.f, time_ / kOpenSeconds);
        cover = 1.f - Evaluate(Ease::InQuad, t);
        emblemScale = 1.f - Evaluate(Ease::InBack, std::min(1.f, t * 2.f));
    }
    const float hidden = -kHalfCover;  // anchors of a half that is fully out of view
    if (RectTransform* l = leftHalf.Get()) {
        // The left half spans -0.52 to 0 when open and 0 to 0.52 when closed; the right ends at
        // 0.48 to 1, so they overlap by 0.04.
        const float edge = hidden + cover * kHalfCover;
        l->anchorMin = {edge, 0};
        l->anchorMax = {edge + kHalfCover, 1};
    }
    if (RectTransform* r = rightHalf.Get()) {
        const float edge = 1.f - cover * kHalfCover;
        r->anchorMin = {edge, 0};
        r->anchorMax = {edge + kHalfCover, 1};
    }
    if (RectTransform* e = emblem.Get()) {
        // A negative scale would mirror the emblem.
        const float s = std::max(0.f, emblemScale);
        e->transform()->SetLocalScale({s, s, 1});
    }
}
