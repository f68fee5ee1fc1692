/*
 * Replays an input script with cursors that move only forward. Each frame start applies the events
 * that are due, through the virtual buttons or the input system. Fixed steps are counted as they
 * run and compared with the count stored in an event, which shows whether the replay has drifted.
 */
#include "engine/input/ScriptPlayer.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/VirtualButtons.hpp"

int64_t ScriptPlayer::lastFrame() const {
    int64_t last = script_.events.empty() ? -1 : script_.events.back().frame;
    // frames is a length, so its last index is one less: 100 frames with a last event at frame 40
    // give 99.
    if (script_.frames >= 0) last = std::max(last, script_.frames - 1);
    return last;
}

// An entry holds until the next one starts: with entries at frames 0 and 5, frames 0 to 4 read the
// first. The cursor does not go back, so frames must be asked for in rising order.
double ScriptPlayer::DeltaFor(int64_t frame, double fallback) {
    const auto& d = script_.deltas;
    while (nextDelta_ + 1 < d.size() && d[nextDelta_ + 1].first <= frame) ++nextDelta_;
    if (nextDelta_ >= d.size() || d[nextDelta_].first > frame) return fallback;
    return d[nextDelta_].second;
}

void ScriptPlayer::OnFrameBegin() {
    const int64_t frame = Time::frameCount();
    while (next_ < script_.events.size() && script_.events[next_].frame <= frame) {
        const InputScript::Event& e = script_.events[next_++];
        // A negative step means there is nothing to compare. The post-increment counts each
        // mismatch but lets only the first one log.
        if (e.step >= 0 && e.step != steps_ && outOfStep_++ == 0)
            Log::Warning("input script line %d: recorded at fixed step %lld, replayed at %lld; the replay drifts",
                         e.line, static_cast<long long>(e.step), static_cast<long long>(steps_));
        bool applied = true;
        switch (e.kind) {
        case InputScript::Kind::Press: applied = VirtualButtons::Press(e.argument); break;
        case InputScript::Kind::Release: applied = VirtualButtons::Release(e.argument); break;
        case InputScript::Kind::Key: VirtualButtons::Back(); break;
        case InputScript::Kind::Click: applied = VirtualButtons::Click(e.argument); break;
        case InputScript::Kind::Raw:
            if (input_) input_->Inject(e.raw);
            applied = input_ != nullptr;
            break;
        }
        if (!applied) {
            ++missed_;
            Log::Warning("input script line %d (frame %lld): nothing answered '%s'", e.line,
                         static_cast<long long>(e.frame), InputScript::Describe(e).c_str());
        }
    }
}
