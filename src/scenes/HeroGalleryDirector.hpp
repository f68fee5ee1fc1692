#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class SkeletonAnimation;
class SpriteRenderer;
class Text;
class Transform;

// Plays the gallery: every column shows one animation for a fixed slot of time, columns a few
// animations apart, so any frame shows four different poses. Headless runs are deterministic:
// frame N always shows the same poses.
class HeroGalleryDirector final : public Component {
public:
    struct Column {
        Ref<SkeletonAnimation> skeleton;
        Ref<Transform> visual;  // lifted for air animations, spun for the double jump
        Ref<Transform> shadow;
        Ref<Text> label;
        std::string skinName;
        int shown = -1;
    };
    static constexpr size_t kColumns = 4;
    std::array<Column, kColumns> columns;
    std::vector<Ref<Transform>> spinners;  // thrown stars and sparkles turn in place

    // Seconds each animation is shown; animations between neighbouring columns.
    float slotSeconds = 1.5f;
    int columnOffset = 4;

    // The order the animations are shown in.
    static const std::vector<std::string>& AnimationNames();

    void Update() override;

private:
    float time_ = 0;
};
