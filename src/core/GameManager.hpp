#pragma once
#include <cstdint>

#include "core/Singleton.hpp"

// The per-level game state every gameplay component consults: paused, over, endless, and the
// level's counters. Lives and dies with its level scene.
class GameManager : public SimpleSingleton<GameManager> {
public:
    void Awake() override;
    void Start() override;

    // Endless mode only: adds to the score and shows it.
    void AddScore(int32_t score);
    // Reloads the active scene by its build index at once, without the fading panel.
    void Restart();
    // A floating damage number at `target` (the crit look when `isCrit`), from the pool, under
    // the "FloatTextCanvas"; nothing without its template or a "Canvas".
    static void ShowFloatingDamage(int32_t damage, Transform* target, bool isCrit);

    // Entry points kept for scene wiring; the result popups do the real work.
    void PlayMusic() {}
    void ShowGameOver() {}
    void GoHome() {}
    void GoLevelSelection() {}
    void DidChangeSceneToSelectLevel() {}
    void PauseGame() {}
    void ResumeGame() {}
    void ShowWinGame() {}
    void ShowWinGameUI() {}
    void ShowLoseGame() {}
    void ShowLoseGameUI() {}
    void DidChangeSceneToHome() {}
    void ShowInfoPopup1() {}
    void UpdateScoreUI() {}

    bool isGameOver = false;
    bool isGamePause = false;
    Ref<GameObject> player;
    int32_t currentCoinEarn = 0;
    int32_t currentCoinDisplay = 0;
    int32_t currentScore = 0;
    bool isEndlessMode = false;  // set by the endless scene
};
