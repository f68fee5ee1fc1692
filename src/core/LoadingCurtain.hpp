#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class RectTransform;

// The loading curtain of scene changes, played like a skeletal animation with the animations
// "Nothing" (hidden), "Close" (the halves meet, 1.2 s), "Idle" (closed) and "Open" (they part).
// It runs on real time in its own Update, so killing every tween at a scene change leaves it be.
class LoadingCurtain : public Component {
public:
    static constexpr float kCloseSeconds = 1.2f;
    static constexpr float kOpenSeconds = 0.6f;

    // Replaces what plays now.
    void SetAnimation(const std::string& name, bool loop);
    // Starts `name` once the current animation has played for `delay` seconds.
    void AddAnimation(const std::string& name, bool loop, float delay);
    const std::string& current() const { return current_; }
    bool closed() const;  // the screen is fully covered

    void Update() override;

    Ref<RectTransform> leftHalf, rightHalf, emblem;

private:
    struct Queued {
        std::string name;
        bool loop;
        float delay;
    };
    void Apply();
    std::string current_ = "Nothing";
    bool loop_ = false;
    float time_ = 0;
    std::vector<Queued> queue_;
};
