#pragma once
#include "engine/core/Object.hpp"

class Canvas;
class EnergyBar;
class GUIManager;
class GameObject;
class HeathBar;
class LosePopup;
class PausePopup;
class SaveMePopup;
class Text;
class WinPopup;

// What a level scene's HUD consists of, as built by BuildLevelUi.
struct LevelUi {
    Ref<Canvas> canvas;          // the object named "Canvas" (CanvasReference, MainGameUI)
    Ref<GUIManager> gui;
    Ref<HeathBar> hpBar;
    Ref<EnergyBar> energyBar;
    Ref<Text> coinText, allCoinText;
    // The endless score: the object "ScoreGUI", placed hidden (the endless mode shows it).
    Ref<GameObject> scoreGui;
    Ref<Text> scoreText;
    Ref<WinPopup> win;
    Ref<LosePopup> lose;
    Ref<PausePopup> pause;
    Ref<SaveMePopup> saveMe;
};

struct LevelUiOptions {
    bool hudToggles = true;    // music and effect switches beside the pause button
    bool hiddenWin = true;     // the hidden six-tap win sequence
    // Opens the pause popup on the back key while no popup is open (until the level's input
    // manager does it).
    bool backKeyPauses = true;
};

// Builds a level's UI into the scene being built: the "Canvas" with the hero's bars, the coin
// counters, the pause button and toggles, and the win, lose, pause and revive popups (inactive),
// wired to a GUIManager. The hero's bars find him through GameManager::player at their start.
LevelUi BuildLevelUi(const LevelUiOptions& options = {});
