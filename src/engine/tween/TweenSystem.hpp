#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.hpp"
#include "engine/core/Math.hpp"
#include "engine/tween/Tween.hpp"

class Object;
struct TweenSlot;
struct TweenSequenceEntry;
enum class TweenKind : uint8_t;

// Owns and advances every tween (see Tween.hpp for the API and the timing rule). Tweens live in a
// pool of stable slots; killed ones are recycled only between updates, never while a callback
// may still be running, so handles and callbacks never see freed memory.
class TweenSystem final : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The running system, or null.
    static TweenSystem* Instance();

    void OnAfterUpdate(float deltaTime, float unscaledDeltaTime) override;
    // Tweens animating or targeting objects of the scene die with it, silently.
    void OnSceneUnloading(Scene& scene) override;

    int ActiveCount() const;      // live top-level tweens
    // Update mode of new tweens and delayed calls: game time (false, the default) or real time.
    void SetDefaultUnscaled(bool unscaled) { defaultUnscaled_ = unscaled; }
    bool defaultUnscaled() const { return defaultUnscaled_; }
    size_t PoolSize() const { return size_; }

    // ---- used by the handles and entry points ----
    TweenSlot* Resolve(TweenId id) const;
    TweenSlot& Create(TweenKind kind, float duration);
    TweenId IdOf(const TweenSlot& slot) const;
    bool Kill(TweenSlot& slot, bool complete);
    void Pause(TweenSlot& slot, bool paused);
    bool SequenceAdd(TweenSlot& sequence, TweenId child, int placement, double at);
    void SequenceInterval(TweenSlot& sequence, double seconds, bool prepend);
    void SequenceCallback(TweenSlot& sequence, double at, bool append, std::function<void()> fn);
    int KillMatching(bool complete, const Object* target, const int* intId, const std::string* stringId);

    enum Placement { kAppend, kJoin, kInsert };

private:
    bool defaultUnscaled_ = false;
    TweenSlot& At(uint32_t index) const;
    uint32_t IndexOf(const TweenSlot& slot) const;
    void Promote();
    void Release(uint32_t index);
    void MarkDead(TweenSlot& slot);
    void KillSilently(TweenSlot& slot);
    bool CompleteNow(TweenSlot& slot);

    bool Goto(TweenSlot& s, double time, bool callbacks);
    bool Capture(TweenSlot& s);
    bool Apply(TweenSlot& s, int loop, double u, bool callbacks);
    bool Write(TweenSlot& s, const float* v);
    bool RenderSequence(TweenSlot& s, int loop, double u, bool callbacks);
    bool RenderChildren(TweenSlot& s, double t, bool callbacks);
    void Rewind(TweenSlot& s);

    static inline TweenSystem* instance_ = nullptr;
    static inline uint32_t nextSerial_ = 0;

    static constexpr uint32_t kChunkBits = 8;
    static constexpr uint32_t kChunk = 1u << kChunkBits;
    std::vector<std::unique_ptr<TweenSlot[]>> chunks_;
    uint32_t size_ = 0;
    uint32_t serial_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> pending_;  // created, waiting for their first update
    std::vector<uint32_t> active_;   // advancing, in creation order
    // Sequence entry lists and shake keys go back here when their tween is recycled, so that any
    // later sequence or shake reuses their capacity, whichever slot it lands in.
    std::vector<std::vector<TweenSequenceEntry>> spareEntries_;
    std::vector<std::vector<Vec3>> spareKeys_;
};
