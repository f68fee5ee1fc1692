#pragma once
#include <cstdint>

#include <optional>

#include "core/Singleton.hpp"
#include "engine/core/Prefab.hpp"

class Camera;
class CanvasReference;
class Text;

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
    Ref<CanvasReference> canvas;  // of the object named "Canvas"
    Ref<GameObject> player;
    int32_t currentCoinEarn = 0;
    int32_t currentCoinDisplay = 0;
    int32_t currentScore = 0;
    bool isEndlessMode = false;  // set by the endless scene
    Ref<Text> scoreUI;           // the endless score label; found under "ScoreGUI" when not set

    // Shared by the level's managers: the numbers' parent and the HUD's camera, and the two
    // number templates, fetched once.
    static inline Ref<GameObject> floatTextCanvas;
    static inline Ref<Camera> uiCamera;
    static inline std::optional<Prefab> floatingDamagePref, floatingDamageCritPref;

private:
    // The level's objects may be built after the manager: what is not there at creation is
    // looked up again before the first frame.
    void FindSceneObjects();
};
