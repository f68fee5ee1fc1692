#include "ui/PauseOnBack.hpp"

#include "engine/input/Input.hpp"
#include "ui/GUIManager.hpp"
#include "ui/Popup.hpp"

void PauseOnBack::Update() {
    if (Popup::currentStep == 0 && Input::BackKeyDown()) GUIManager::Instance()->OpenPopupPause();
}
