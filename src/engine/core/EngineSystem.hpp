#pragma once

class Scene;

// A service plugged into the frame loop (input, physics, tweens, camera, audio...).
// Systems are called in the order of their priority, lower first, at each phase.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Before anything else in a frame: poll input, apply scripted events.
    virtual void OnFrameBegin() {}
    // After every component's FixedUpdate of one fixed step (physics runs here).
    virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
    // After every component's Update (tweens and delayed calls run here).
    virtual void OnAfterUpdate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    // After every component's LateUpdate (camera rigs).
    virtual void OnLateUpdate() {}
    // At the very end of a frame, after destruction and scene changes.
    virtual void OnFrameEnd() {}
    // A scene is about to be unloaded; its objects are still alive.
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    // A scene was built and its objects awoken.
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
};
