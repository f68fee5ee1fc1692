#pragma once
#include <memory>
#include <string>

#include "core/Singleton.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/tween/Tween.hpp"

class Image;
class LoadingCurtain;

// Every scene change goes through here: the screen fades (Persian build) or the loading curtain
// closes, the next scene loads in the background, and the picture comes back.
class FadePanel : public Singleton<FadePanel> {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    void LoadLevel(const std::string& levelName);
    void LoadLevel(int level);
    bool busy() const { return step_ != Step::Idle; }

    Ref<GameObject> panel;    // full-screen fade image
    Ref<GameObject> loading;  // the curtain's spinning emblem (absent in the Persian build)
    std::string sceneName;
    int scene = -1;
    std::shared_ptr<AsyncOperation> async;
    TweenHandle rotating;

    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kHoldSeconds = 0.5f;  // after the load is ready, before activation
    static constexpr float kReadyProgress = 0.9f;
    static constexpr int kSortingOrder = 1000;   // above every other canvas

private:
    enum class Step { Idle, Waiting, Loading, Holding };
    void BuildVisuals();
    void StartRotating();
    void RunLoadSequence();
    void FinishLoad();
    void FadePanelTo(float alpha, std::function<void()> done = nullptr);
    Image* PanelImage() const;
    LoadingCurtain* Curtain() const;

    Step step_ = Step::Idle;
    float holdLeft_ = 0;
};
