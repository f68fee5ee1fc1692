/*
 * Plays, queues and cross-fades skeleton animations on numbered tracks. Setting an animation makes
 * a TrackEntry current on its track, while adding one links it behind the last entry through
 * next_; an entry being replaced with a fade hangs under the new one through mixingFrom_. Update
 * moves the clocks, makes the handovers and calls the listeners; Apply then turns the current
 * times into a pose without moving any clock, so a frame calls Update first. Entries come from a
 * pool and are reused once no track, link or caller holds them.
 */
#include "engine/skeleton/AnimationState.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"

namespace {
// Kept for the whole run because animationName returns a reference to it.
const std::string kEmptyName = "<empty>";

// Value of a timeline at time t. Keys must be sorted by time and not empty, which callers check
// first. Times outside the keys give the first or last value.
template <class Key, class V, class LerpFn>
V Sample(const std::vector<Key>& keys, float t, LerpFn lerp) {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The checks above put t strictly between the first and last key, so both neighbours exist.
    // With keys at 0 and 2 seconds, t = 0.5 gives a fraction of 0.25, which the earlier key's
    // curve then shapes.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    const float span = b.time - a.time;
    const float p = span > 0 ? a.curve.Apply((t - a.time) / span) : 1.f;
    return lerp(a.value, b.value, p);
}

// Turns the short way round: from 350 to 10 the difference of -340 becomes 20, so halfway is 360
// and not 180. The result is not wrapped back into one turn.
float LerpAngle(float from, float to, float alpha) {
    if (alpha >= 1.f) return to;
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return from + d * alpha;
}

struct Pose {
    float x, y, rotation, scaleX, scaleY;
};
// The pose under the track being applied. Apply refills it for each track and ApplyEntry reads it,
// by the same index as the bones; it lives on between calls to keep its memory.
thread_local std::vector<Pose> snapshot;
}  // namespace

const std::string& TrackEntry::animationName() const { return animation_ ? animation_->name : kEmptyName; }

float TrackEntry::duration() const { return animation_ ? animation_->duration : 0.f; }

// With a duration of 2, a track time of 5 gives 1 when looping and 2 otherwise. An entry without
// length stays at 0, which also avoids dividing by zero.
float TrackEntry::animationTime() const {
    const float d = duration();
    if (d <= 0) return 0;
    if (loop) return std::fmod(trackTime_, d);
    return std::min(trackTime_, d);
}

// ---- setting and queueing ----

namespace {
// Entries made with the state: a playing entry, one fading out under it and a few queued or
// held by callers cover what characters do, so changing animations mid-level allocates nothing.
constexpr size_t kSpareEntries = 6;
}  // namespace

AnimationState::AnimationState(SkeletonDataHandle data) : data_(std::move(data)) {
    spare_.reserve(kSpareEntries * 2);
    for (size_t i = 0; i < kSpareEntries; ++i) spare_.push_back(std::make_shared<TrackEntry>());
    tracks_.reserve(4);
}

// Only grows the list. Growing may move the handles, so take references into tracks_ after this
// call.
void AnimationState::EnsureTrack(int track) {
    if (track >= int(tracks_.size())) tracks_.resize(size_t(track) + 1);
}

// Gives a fresh entry that is not on a track yet. `last` is the entry it will follow, used only to
// look up the mix time; null means no mix.
TrackEntryHandle AnimationState::NewEntry(int track, const AnimationData* animation, bool loop, const TrackEntryHandle& last) {
    // Entries nobody holds any more are reused, so that a warm state changes animations without
    // allocating.
    TrackEntryHandle e;
    // Iterated by reference because a copied handle would raise the count. A count of 1 means that
    // only the pool holds the entry.
    for (const TrackEntryHandle& spare : spare_)
        if (spare.use_count() == 1) {
            // Assigning a new TrackEntry clears old listeners too, and drops its links to other
            // entries, which may free those for reuse.
            e = spare;
            *e = TrackEntry();
            break;
        }
    if (!e) {
        e = std::make_shared<TrackEntry>();
        spare_.push_back(e);
    }
    e->animation_ = animation;
    e->track_ = track;
    e->loop = loop;
    e->mixDuration = last ? data_->GetMix(last->animation_, animation) : 0.f;
    return e;
}

// Ends an entry and those fading out under it, but not the ones queued behind it. ended_ is set
// before the call, so a listener that comes back here cannot fire onEnd twice.
void AnimationState::EndChain(const TrackEntryHandle& entry) {
    for (TrackEntry* e = entry.get(); e; e = e->mixingFrom_.get()) {
        if (e->ended_) continue;
        e->ended_ = true;
        if (e->onEnd) e->onEnd(*e);
    }
}

// Makes `entry` current on the track. Its mixDuration must be final by now, since it decides
// whether the old entry fades out or ends at once.
void AnimationState::SetCurrent(int track, TrackEntryHandle entry) {
    EnsureTrack(track);
    TrackEntryHandle& slot = tracks_[size_t(track)];
    if (slot) {
        // The old entry fades out under the new one; entries queued after it are dropped.
        if (slot->next_ && slot->next_ != entry) EndChain(slot->next_);
        slot->next_.reset();
        if (entry->mixDuration > 0 && !slot->ended_) {
            // An entry interrupted mid-mix keeps only its own pose in the fade.
            if (slot->mixingFrom_) {
                // If B is still fading in over A when C arrives, A ends here and C fades in over B
                // alone.
                EndChain(slot->mixingFrom_);
                slot->mixingFrom_.reset();
            }
            // The old entry has not ended yet: its onEnd waits until Update finds the mix
            // finished.
            entry->mixingFrom_ = slot;
        } else {
            EndChain(slot);
        }
    }
    entry->mixTime_ = 0;
    slot = std::move(entry);
}

TrackEntryHandle AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    const AnimationData* a = data_ ? data_->FindAnimation(name) : nullptr;
    if (!a) {
        Log::Warning("%s: no animation named '%s'", data_ ? data_->path().c_str() : "skeleton", name.c_str());
        return nullptr;
    }
    if (track < 0) return nullptr;
    EnsureTrack(track);
    // The mix time depends on the outgoing entry, so the new one is made before SetCurrent
    // replaces it.
    TrackEntryHandle e = NewEntry(track, a, loop, tracks_[size_t(track)]);
    SetCurrent(track, e);
    return e;
}

TrackEntryHandle AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    const AnimationData* a = data_ ? data_->FindAnimation(name) : nullptr;
    if (!a) {
        Log::Warning("%s: no animation named '%s'", data_ ? data_->path().c_str() : "skeleton", name.c_str());
        return nullptr;
    }
    if (track < 0) return nullptr;
    EnsureTrack(track);
    TrackEntryHandle last = tracks_[size_t(track)];
    while (last && last->next_) last = last->next_;
    TrackEntryHandle e = NewEntry(track, a, loop, last);
    // With nothing to follow, the entry becomes current at once and Update counts its delay down
    // before it plays.
    if (!last) {
        SetCurrent(track, e);
        e->delay = std::max(0.f, delay);
        return e;
    }
    if (delay <= 0) {
        const float d = last->duration();
        if (d > 0) {
            // The delay is measured on the previous entry's track time. A 2 second loop now at 5
            // seconds ends its current round at 2 * (1 + 2) = 6; a single play ends at its
            // duration, or now if it is already past that.
            if (last->loop) delay += d * float(1 + int(last->trackTime_ / d));
            else delay += std::max(d, last->trackTime_);
            // Starting early by the mix time lets the fade finish as the old animation ends: 6
            // less a mix of 0.5 gives 5.5.
            delay -= e->mixDuration;
        } else {
            // An entry without length has no end to wait for, so the new one takes over on the
            // next step forward.
            delay = last->trackTime_;
        }
    }
    e->delay = std::max(0.f, delay);
    last->next_ = e;
    return e;
}

// An entry without an animation moves no bones itself; fading it in draws the track back to the
// pose under it. Update removes it once the fade is over.
TrackEntryHandle AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (track < 0) return nullptr;
    EnsureTrack(track);
    // Passing no previous entry skips the mix lookup, as the caller gives the mix time.
    TrackEntryHandle e = NewEntry(track, nullptr, false, nullptr);
    e->mixDuration = std::max(0.f, mixDuration);
    SetCurrent(track, e);
    return e;
}

TrackEntryHandle AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    if (track < 0) return nullptr;
    EnsureTrack(track);
    TrackEntryHandle last = tracks_[size_t(track)];
    while (last && last->next_) last = last->next_;
    // Nothing is playing that could be faded later, so the delay is not used.
    if (!last) return SetEmptyAnimation(track, mixDuration);
    TrackEntryHandle e = NewEntry(track, nullptr, false, nullptr);
    e->mixDuration = std::max(0.f, mixDuration);
    if (delay <= 0) {
        const float d = last->duration();
        // Counted on the previous entry's track time as in AddAnimation: a single play of 1 second
        // with a mix of 0.3 and no shift gives 0.7, so the fade ends with the animation.
        delay += (d > 0 ? (last->loop ? d * float(1 + int(last->trackTime_ / d)) : std::max(d, last->trackTime_))
                        : last->trackTime_) - e->mixDuration;
    }
    e->delay = std::max(0.f, delay);
    last->next_ = e;
    return e;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= int(tracks_.size())) return;
    TrackEntryHandle& slot = tracks_[size_t(track)];
    if (!slot) return;
    // EndChain does not follow next_, so the queue is walked here, before the current entry ends.
    for (TrackEntryHandle n = slot->next_; n; n = n->next_) EndChain(n);
    EndChain(slot);
    slot.reset();
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < int(tracks_.size()); ++i) ClearTrack(i);
    // Dropping the slots as well makes trackCount 0 until a track is used again.
    tracks_.clear();
}

TrackEntryHandle AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= int(tracks_.size())) return nullptr;
    return tracks_[size_t(track)];
}

// ---- time ----

void AnimationState::AdvanceEntry(TrackEntry& e, float dt, bool fireEvents) {
    const float before = e.trackTime_;
    e.trackTime_ += dt;
    // An entry that is fading out only moves its clock: it fires no events and no completion.
    if (!fireEvents) return;
    // onStart waits for the first advance, so a listener attached after SetAnimation returns still
    // hears it.
    if (!e.started_) {
        e.started_ = true;
        if (e.onStart) e.onStart(e);
    }
    const float d = e.duration();
    const AnimationData* a = e.animation_;
    // Events keyed in (before, after], unrolled over loops.
    if (a && !a->events.empty() && d > 0) {
        // The lower bound is exclusive so that no key fires in two steps running. The first step
        // starts just below 0, or a key at time 0 would be missed.
        const float from = e.lastTime_ < 0 ? -1e-6f : before;
        const float to = e.trackTime_;
        // A long step may span several loops. With a duration of 1, going from 0.9 to 2.1 visits
        // loops 0 to 2, and a key at 0.5 fires once, for 1.5.
        const int firstLoop = e.loop ? int(std::floor(std::max(from, 0.f) / d)) : 0;
        const int lastLoop = e.loop ? int(std::floor(to / d)) : 0;
        for (int loopIndex = firstLoop; loopIndex <= lastLoop; ++loopIndex) {
            for (const EventKey& k : a->events) {
                const float t = k.time + float(loopIndex) * d;
                if (t > from && t <= to) {
                    if (e.onEvent) e.onEvent(e, k.name);
                    if (onEvent) onEvent(e, k.name);
                }
            }
        }
    }
    e.lastTime_ = e.trackTime_;
    // Complete: at the end of each loop, or once for a single play.
    bool complete = false;
    if (d <= 0) {
        // With nothing to play, a non-looping entry completes on an advance that begins at time 0
        // or before; a looping one does not complete.
        complete = before <= 0 && e.trackTime_ >= 0 && !e.loop;
    } else if (e.loop) {
        // Compares loop numbers, so a step that passes several loop ends still gives one
        // completion.
        complete = int(std::floor(e.trackTime_ / d)) > int(std::floor(before / d));
    } else {
        // True only on the step that crosses the end, though the track time keeps growing
        // afterwards.
        complete = before < d && e.trackTime_ >= d;
    }
    if (complete) {
        if (e.onComplete) e.onComplete(e);
        if (onComplete) onComplete(e);
    }
}

void AnimationState::Update(float deltaTime) {
    const float dt = deltaTime * timeScale;
    // Goes by index, because a listener may start an animation on a new track and so grow the
    // list.
    for (size_t i = 0; i < tracks_.size(); ++i) {
        // A handle of its own keeps the entry alive if a listener replaces it during this step.
        TrackEntryHandle current = tracks_[i];
        if (!current) continue;
        float cdt = dt * current->timeScale;
        if (current->delay > 0) {
            current->delay -= cdt;
            if (current->delay > 0) continue;
            // The part of the step beyond the delay is played: a delay of 0.1 and a step of 0.25
            // leave 0.15.
            cdt = -current->delay;
            current->delay = 0;
        }
        // A queued entry takes over once the current one reaches its start time.
        if (TrackEntryHandle next = current->next_; next && current->trackTime_ + cdt >= next->delay) {
            // At track time 0.9 with a step of 0.3 and a start at 1.0, the old entry plays 0.1 and
            // the new one begins with the remaining 0.2.
            const float leftover = current->trackTime_ + cdt - next->delay;
            // Plays the old entry up to the handover first, so that its last events and completion
            // still fire. The step is 0 if its clock is already past that point.
            AdvanceEntry(*current, std::max(0.f, next->delay - current->trackTime_), true);
            current->next_.reset();
            // This wait is over; left in place, the delay would be counted down again on the next
            // update.
            next->delay = 0;
            next->next_ = current->next_;
            SetCurrent(int(i), next);
            AdvanceEntry(*next, leftover, true);
            if (tracks_[i] != next) continue;  // a listener replaced it
            current = next;
        } else {
            AdvanceEntry(*current, cdt, true);
            // A listener replaced or cleared the entry, so its fade is no longer this track's
            // business.
            if (tracks_[i] != current) continue;
        }
        if (TrackEntryHandle from = current->mixingFrom_) {
            // The fade runs on the state's time, untouched by the entry's own timeScale; the
            // outgoing entry keeps moving at its own speed.
            current->mixTime_ += dt;
            AdvanceEntry(*from, dt * from->timeScale, false);
            if (current->mixTime_ >= current->mixDuration) {
                // The outgoing entry is fully covered now, and this is where its onEnd fires.
                EndChain(from);
                current->mixingFrom_.reset();
            }
        }
        // An empty entry that finished fading with nothing after it leaves the track empty.
        if (current->isEmptyAnimation() && !current->mixingFrom_ && !current->next_ && current->delay <= 0) {
            EndChain(current);
            // onEnd may have set a new animation on this track, which must stay.
            if (tracks_[i] == current) tracks_[i].reset();
        }
    }
}

// ---- pose ----

void AnimationState::ApplyEntry(Skeleton& skeleton, TrackEntry& e, float alpha, bool resetUnkeyed, bool slotsToo) {
    // Blends one entry into the skeleton's present pose by alpha. resetUnkeyed is set for an entry
    // that lies over an older one, and slotsToo lets it choose attachments.
    auto& bones = skeleton.bones();
    const AnimationData* a = e.animation_;
    if (resetUnkeyed) {
        // Bones the outgoing entry moved but this one does not: back towards the pose under it.
        for (size_t b = 0; b < bones.size(); ++b) {
            // Bones that this entry keys are blended by the timelines below instead.
            if (a && a->keysBone[b]) continue;
            const Pose& p = snapshot[b];
            Bone& bone = bones[b];
            bone.x = Mathf::Lerp(bone.x, p.x, alpha);
            bone.y = Mathf::Lerp(bone.y, p.y, alpha);
            bone.rotation = LerpAngle(bone.rotation, p.rotation, alpha);
            bone.scaleX = Mathf::Lerp(bone.scaleX, p.scaleX, alpha);
            bone.scaleY = Mathf::Lerp(bone.scaleY, p.scaleY, alpha);
        }
    }
    // An empty entry ends here: the blend back above is its whole effect.
    if (!a) return;
    const float t = e.animationTime();
    for (const BoneTimelines& tl : a->bones) {
        Bone& bone = bones[size_t(tl.bone)];
        const BoneData& setup = *bone.data;
        if (!tl.rotate.empty()) {
            const float v = Sample<FloatKey, float>(tl.rotate, t, [](float x, float y, float p) { return x + (y - x) * p; });
            // Rotation keys are offsets from the setup pose: a setup of 30 and a key of 15 aim at
            // 45, and an alpha of 0.5 from 30 reaches 37.5.
            bone.rotation = LerpAngle(bone.rotation, setup.rotation + v, alpha);
        }
        if (!tl.translate.empty()) {
            const Vec2 v = Sample<Vec2Key, Vec2>(tl.translate, t, [](Vec2 x, Vec2 y, float p) { return Vec2::Lerp(x, y, p); });
            bone.x = Mathf::Lerp(bone.x, setup.x + v.x, alpha);
            bone.y = Mathf::Lerp(bone.y, setup.y + v.y, alpha);
        }
        if (!tl.scale.empty()) {
            const Vec2 v = Sample<Vec2Key, Vec2>(tl.scale, t, [](Vec2 x, Vec2 y, float p) { return Vec2::Lerp(x, y, p); });
            // Scale keys multiply the setup scale, so a setup of 2 and a key of 1.5 give 3, and a
            // key of 1 leaves the setup scale.
            bone.scaleX = Mathf::Lerp(bone.scaleX, setup.scaleX * v.x, alpha);
            bone.scaleY = Mathf::Lerp(bone.scaleY, setup.scaleY * v.y, alpha);
        }
    }
    auto& slots = skeleton.slots();
    for (const SlotTimelines& tl : a->slots) {
        Slot& slot = slots[size_t(tl.slot)];
        if (!tl.color.empty()) {
            // Colour keys hold the colour itself, not a change to the setup colour.
            const Color c = Sample<ColorKey, Color>(tl.color, t, [](Color x, Color y, float p) { return Color::Lerp(x, y, p); });
            slot.color = Color::Lerp(slot.color, c, alpha);
        }
        if (slotsToo && !tl.attachment.empty() && !slot.attachmentOverridden) {
            // Attachments cannot be blended, so the last key at or before t wins, and the setup
            // attachment shows before the first key. The early break needs keys sorted by time.
            int shown = slot.data->setupAttachment;
            for (const AttachmentKey& k : tl.attachment) {
                if (k.time > t) break;
                shown = k.attachment;
            }
            slot.attachment = shown;
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) {
    // Starting from the setup pose keeps blends from piling up from one frame to the next.
    // Attachments overridden from outside are left alone.
    skeleton.SetBonesToSetupPose();
    for (Slot& s : skeleton.slots()) {
        s.color = s.data->color;
        if (!s.attachmentOverridden) s.attachment = s.data->setupAttachment;
    }
    auto& bones = skeleton.bones();
    snapshot.resize(bones.size());
    for (const TrackEntryHandle& current : tracks_) {
        // A waiting entry is skipped unless an old one lies under it: that one must still be
        // shown, and the new one adds nothing while its mix time is 0.
        if (!current || (current->delay > 0 && !current->mixingFrom_)) continue;
        for (size_t b = 0; b < bones.size(); ++b)
            snapshot[b] = Pose{bones[b].x, bones[b].y, bones[b].rotation, bones[b].scaleX, bones[b].scaleY};
        // Oldest fading entry first, each newer one blended over it by its mix progress.
        TrackEntry* chain[8];
        int n = 0;
        for (TrackEntry* e = current.get(); e && n < 8; e = e->mixingFrom_.get()) chain[n++] = e;
        for (int k = n - 1; k >= 0; --k) {
            TrackEntry& e = *chain[k];
            const bool overOlder = k < n - 1;
            // The oldest entry counts in full, since nothing lies under it to blend with. Another
            // one, 0.1 into a mix of 0.4, counts 0.25.
            const float mix = !overOlder ? 1.f : (e.mixDuration > 0 ? std::min(1.f, e.mixTime_ / e.mixDuration) : 1.f);
            // The current entry's alpha scales the fading ones as well, so the track as a whole
            // keeps one strength. Attachments change over halfway through the fade.
            ApplyEntry(skeleton, e, mix * current->alpha, overOlder, !overOlder || mix >= 0.5f);
        }
    }
}
