#pragma once
#include <cstdint>

// Frame clock of the running engine. Written only by Engine; read by everyone.
class Time {
public:
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static double fixedTime() { return fixedTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }
    // Index of the frame being run; 0 during the first frame.
    static int64_t frameCount() { return frameCount_; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static bool inFixedTimeStep() { return inFixedStep_; }
    // Game time stands still for `seconds` of real time (a hit-stop), on top of the time scale;
    // real-time timers go on. A shorter stop while one runs changes nothing.
    static void Hold(float seconds) {
        if (seconds > holdSeconds_) holdSeconds_ = seconds;
    }
    static float holdSeconds() { return holdSeconds_; }

    // Fixed physics step length, seconds.
    static constexpr float kFixedStep = 0.02f;
    // Longest frame the simulation accepts, seconds; longer frames run slow instead of exploding.
    static constexpr float kMaximumDelta = 1.0f / 3.0f;

private:
    friend class Engine;
    static void Reset() {
        deltaTime_ = unscaledDeltaTime_ = 0;
        time_ = unscaledTime_ = fixedTime_ = 0;
        fixedDeltaTime_ = kFixedStep;
        timeScale_ = 1;
        maximumDeltaTime_ = kMaximumDelta;
        frameCount_ = 0;
        targetFrameRate_ = 60;
        inFixedStep_ = false;
        holdSeconds_ = 0;
    }
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float fixedDeltaTime_ = kFixedStep;
    static inline double fixedTime_ = 0;
    static inline float timeScale_ = 1;
    static inline float maximumDeltaTime_ = kMaximumDelta;
    static inline int64_t frameCount_ = 0;
    static inline int targetFrameRate_ = 60;
    static inline bool inFixedStep_ = false;
    static inline float holdSeconds_ = 0;
};
