#include "ui/PauseOnBack.hpp"

#include "engine/input/Input.hpp"
#include "ui/GUIManager.hpp"
#include "ui/Popup.hpp"

void PauseOnBack::Update() {
    // A player who looks away (another window, minimised) comes back to a paused game.
    if (Popup::currentStep == 0 && (Input::BackKeyDown() || Input::focusLost())) GUIManager::Instance()->OpenPopupPause();
}
