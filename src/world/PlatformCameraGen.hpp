#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "world/EndlessReport.hpp"

class Transform;

// The endless course: it rides on the object that follows the hero and, as that object moves
// right, attaches course segments one after another ahead of it, switches off those far behind
// and keeps a barrier behind the player. Segment indices come in two alternating bags: 10, 1..4,
// then 5 up to the last segment; index 0 (the start segment) is never drawn.
class PlatformCameraGen : public Component, public EndlessReport {
public:
    void Start() override;
    void Update() override;

    // Draws the next segment index from the bags (refilling them as the phases alternate).
    int32_t DrawIndex();
    // Attaches the next drawn segment to the end point of the last one.
    void PlaceSegment();
    // The "endpos" child of a segment, or null.
    static Transform* EndPos(GameObject* segment);

    std::vector<Ref<GameObject>> platforms;
    Ref<GameObject> startSegment;
    Ref<Transform> movingTriggerBlock;
    std::vector<float> segmentLengh;
    Ref<GameObject> previousSegment;
    std::vector<int32_t> tempList;
    int32_t currentPhase = 0;
    float currentMaxX = 0;
    float deltaNextX = 20;
    int32_t lastIndex = -1;        // the segment placed last
    std::vector<int32_t> placed;   // every segment placed, in order

    Status ReportEndless() const override { return {currentPhase, placed, currentMaxX}; }

    static constexpr float kStartLead = 3.f;        // world units past the start before the first segment
    static constexpr float kBarrierBehind = 40.f;   // world units behind the farthest point reached
    static constexpr float kSwitchOffBehind = 150.f;
    static constexpr int32_t kPhaseOneFirst = 10;   // the phase-one bag: 10, then 1 to 4
    static constexpr int32_t kPhaseOneLast = 4;
    static constexpr int32_t kPhaseTwoFirst = 5;    // the phase-two bag: 5 to the last segment
};
