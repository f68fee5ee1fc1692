/*
 * Extends the course as the hero advances. Start measures the segments and sets the first
 * threshold; Update tracks the farthest x reached, and once that passes deltaNextX, PlaceSegment
 * draws an index, moves that segment to the previous one's end point and sets the next threshold.
 * Segments are reused rather than created, so switching off those far behind is what frees them to
 * be drawn again.
 */
#include "world/PlatformCameraGen.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

Transform* PlatformCameraGen::EndPos(GameObject* segment) {
    return segment ? segment->transform()->Find("endpos") : nullptr;
}

void PlatformCameraGen::Start() {
    deltaNextX = transform()->position().x + kStartLead;
    tempList.clear();
    tempList.reserve(platforms.size());
    previousSegment = startSegment;
    segmentLengh.assign(platforms.size(), 0.f);
    for (size_t i = 0; i < platforms.size(); ++i)
        if (GameObject* s = platforms[i].Get())
            if (Transform* end = EndPos(s)) segmentLengh[i] = end->position().x - s->transform()->position().x;
}

int32_t PlatformCameraGen::DrawIndex() {
    if (tempList.empty()) {
        // currentPhase starts at 0, so the first refill takes the else branch and gives 10, 1, 2,
        // 3, 4; the refill after it gives 5 upwards.
        if (currentPhase == 1) {
            for (int32_t i = kPhaseTwoFirst; i < int32_t(platforms.size()); ++i) tempList.push_back(i);
            currentPhase = 2;
        } else {
            tempList.push_back(kPhaseOneFirst);
            for (int32_t i = 1; i <= kPhaseOneLast; ++i) tempList.push_back(i);
            currentPhase = 1;
        }
    }
    // A segment still switched on is still under or near the player: moving it would open a hole
    // in the course. Draw among the switched-off ones while there are any.
    int32_t free = 0;
    for (int32_t index : tempList) {
        GameObject* s = size_t(index) < platforms.size() ? platforms[size_t(index)].Get() : nullptr;
        if (s && !s->activeSelf()) ++free;
    }
    int32_t position = 0;
    // If the whole bag is free, or none of it, the draw runs over the whole bag; in the second
    // case it can return a segment that is still on.
    if (free > 0 && free < int32_t(tempList.size())) {
        int32_t pick = Random::Range(0, free);
        for (size_t i = 0; i < tempList.size(); ++i) {
            GameObject* s = size_t(tempList[i]) < platforms.size() ? platforms[size_t(tempList[i])].Get() : nullptr;
            // pick counts down only on free entries because && stops early: with pick at 1, the
            // first free entry is passed over and the second is taken.
            if (s && !s->activeSelf() && pick-- == 0) {
                position = int32_t(i);
                break;
            }
        }
    } else {
        position = Random::Range(0, int32_t(tempList.size()));
    }
    const int32_t index = tempList[size_t(position)];
    tempList.erase(tempList.begin() + position);
    return index;
}

void PlatformCameraGen::PlaceSegment() {
    const int32_t index = DrawIndex();
    GameObject* segment = size_t(index) < platforms.size() ? platforms[size_t(index)].Get() : nullptr;
    if (!segment) {
        Log::Error("endless: no course segment %d (the scene needs at least 11)", index);
        // The failed index has already left the bag, so the retry 3 units further on makes a fresh
        // draw.
        deltaNextX = currentMaxX + kStartLead;
        return;
    }
    if (Transform* end = EndPos(previousSegment.Get())) {
        const Vec3 p = end->position();
        segment->transform()->SetPosition(Vec3{p.x, p.y, 0});
    }
    segment->SetActive(true);
    // Counted from the farthest x reached, not from the segment's own place: at 50 with a length
    // of 20, the next one is placed once 70 is passed.
    deltaNextX = currentMaxX + segmentLengh[size_t(index)];
    previousSegment = segment;
    lastIndex = index;
    placed.push_back(index);
    Log::Info("new segment %d", index);
}

void PlatformCameraGen::Update() {
    const float x = transform()->position().x;
    if (x > currentMaxX) currentMaxX = x;
    if (currentMaxX > deltaNextX) PlaceSegment();
    if (Transform* block = movingTriggerBlock.Get()) {
        const Vec3 p = block->position();
        block->SetPosition(Vec3{currentMaxX - kBarrierBehind, p.y, 0});
    }
    for (const Ref<GameObject>& r : platforms) {
        GameObject* s = r.Get();
        if (s && s->activeSelf() && s->transform()->position().x < currentMaxX - kSwitchOffBehind) s->SetActive(false);
    }
}
