#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Skeleton.hpp"

class AnimationState;

// One animation playing (or queued) on a track. Handles are shared: keeping one past its end
// is safe (it just stops changing).
class TrackEntry {
public:
    const AnimationData* animation() const { return animation_; }
    const std::string& animationName() const;
    bool isEmptyAnimation() const { return animation_ == nullptr; }
    int trackIndex() const { return track_; }

    bool loop = false;
    float timeScale = 1;
    // Seconds to wait before it starts (queued: counted from the start of the previous entry).
    float delay = 0;
    float mixDuration = 0;
    float alpha = 1;

    float trackTime() const { return trackTime_; }
    void SetTrackTime(float t) { trackTime_ = t; }
    // Length of the animation, seconds.
    float duration() const;
    // Time within the animation (wrapped when looping, clamped otherwise).
    float animationTime() const;
    // True once a non-looping entry played to its end (a looping one after its first loop).
    bool isComplete() const { return trackTime_ >= duration(); }
    float mixTime() const { return mixTime_; }
    const std::shared_ptr<TrackEntry>& mixingFrom() const { return mixingFrom_; }
    const std::shared_ptr<TrackEntry>& next() const { return next_; }

    std::function<void(TrackEntry&)> onStart;
    std::function<void(TrackEntry&)> onComplete;  // at the end of every loop
    std::function<void(TrackEntry&)> onEnd;       // replaced or cleared
    std::function<void(TrackEntry&, const std::string&)> onEvent;

private:
    friend class AnimationState;
    const AnimationData* animation_ = nullptr;
    int track_ = 0;
    float trackTime_ = 0;
    float lastTime_ = -1;
    float mixTime_ = 0;
    bool started_ = false;
    bool ended_ = false;
    std::shared_ptr<TrackEntry> mixingFrom_;
    std::shared_ptr<TrackEntry> next_;
};
using TrackEntryHandle = std::shared_ptr<TrackEntry>;

// Tracks of animations over one skeleton: set, queue (with delay), empty animations to fade
// out, cross-fades between entries, time scale. Higher tracks are applied over lower ones.
class AnimationState {
public:
    explicit AnimationState(SkeletonDataHandle data);

    float timeScale = 1;

    // Null (and one log line) for an unknown animation name.
    TrackEntryHandle SetAnimation(int track, const std::string& name, bool loop);
    // Queues after the current (or last queued) entry. delay > 0: seconds after that entry
    // started; delay <= 0: when it completes, shifted by delay, less the mix time.
    TrackEntryHandle AddAnimation(int track, const std::string& name, bool loop, float delay);
    // Fades the track out to the setup pose over `mixDuration`.
    TrackEntryHandle SetEmptyAnimation(int track, float mixDuration);
    TrackEntryHandle AddEmptyAnimation(int track, float mixDuration, float delay);
    void ClearTrack(int track);
    void ClearTracks();

    TrackEntryHandle GetCurrent(int track) const;
    int trackCount() const { return int(tracks_.size()); }

    // State-wide listeners, called for entries of every track (after the entry's own).
    std::function<void(TrackEntry&)> onComplete;
    std::function<void(TrackEntry&, const std::string&)> onEvent;

    void Update(float deltaTime);
    // Poses `skeleton` from the tracks (bones from the setup pose each time).
    void Apply(Skeleton& skeleton);

private:
    TrackEntryHandle NewEntry(int track, const AnimationData* animation, bool loop, const TrackEntryHandle& last);
    void SetCurrent(int track, TrackEntryHandle entry);
    void EnsureTrack(int track);
    void EndChain(const TrackEntryHandle& entry);
    void AdvanceEntry(TrackEntry& entry, float dt, bool fireEvents);
    void ApplyEntry(Skeleton& skeleton, TrackEntry& entry, float alpha, bool resetUnkeyed, bool slotsToo);

    SkeletonDataHandle data_;
    std::vector<TrackEntryHandle> tracks_;
    std::vector<TrackEntryHandle> spare_;  // every entry made, for reuse once nobody else holds it
};
