#include "engine/input/ScriptPlayer.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/VirtualButtons.hpp"

void ScriptPlayer::OnFrameBegin() {
    const int64_t frame = Time::frameCount();
    while (next_ < script_.events.size() && script_.events[next_].frame <= frame) {
        const InputScript::Event& e = script_.events[next_++];
        bool applied = true;
        switch (e.kind) {
        case InputScript::Kind::Press: applied = VirtualButtons::Press(e.argument); break;
        case InputScript::Kind::Release: applied = VirtualButtons::Release(e.argument); break;
        case InputScript::Kind::Key: VirtualButtons::Back(); break;
        case InputScript::Kind::Click: applied = VirtualButtons::Click(e.argument); break;
        }
        if (!applied) {
            ++missed_;
            Log::Warning("input script line %d (frame %lld): nothing answered '%s %s'", e.line,
                         static_cast<long long>(e.frame), InputScript::KindWord(e.kind), e.argument.c_str());
        }
    }
}
