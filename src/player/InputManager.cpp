#include "player/InputManager.hpp"

#include "core/Constants.hpp"
#include "core/GameManager.hpp"
#include "core/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "player/PlayerController2D.hpp"
#include "ui/GUIManager.hpp"
#include "ui/Popup.hpp"

void InputManager::Awake() { instance_ = this; }

void InputManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

PlayerController2D* InputManager::Controller() {
    if (!controller.Get()) {
        if (GameObject* hero = GameObject::FindWithTag(Constants::PlayerTag))
            controller = hero->GetComponent<PlayerController2D>();
    }
    return controller.Get();
}

void InputManager::Start() {
    Controller();
    if (GameObject* b = throwBtn.Get()) b->SetActive(UserData::Instance()->selectedCharacter != 0);
}

PlayerController2D* InputManager::Gated() {
    if (GameManager::IsActive()) {
        const GameManager* gm = GameManager::Instance();
        if (gm->isGamePause || gm->isGameOver) return nullptr;
    }
    return Controller();
}

void InputManager::Update() {
    // Looking away (another window, minimised) pauses like the back key.
    if (Popup::currentStep == 0 && (Input::BackKeyDown() || Input::focusLost()) && GUIManager::IsActive())
        GUIManager::Instance()->OpenPopupPause();
    // No finger on the screen (keys and scripts count as fingers): nothing can be holding a
    // direction, whatever the buttons reported.
    if (PlayerController2D* c = controller.Get(); c && Input::touchCount() == 0) {
        c->OnButtonLeftRelease();
        c->OnButtonRightRelease();
    }
}

void InputManager::OnButtonLeft() {
    if (PlayerController2D* c = Gated()) c->OnButtonLeft();
}
void InputManager::OnButtonLeftRelease() {
    if (PlayerController2D* c = Controller()) c->OnButtonLeftRelease();
}
void InputManager::OnButtonRight() {
    if (PlayerController2D* c = Gated()) c->OnButtonRight();
}
void InputManager::OnButtonRightRelease() {
    if (PlayerController2D* c = Controller()) c->OnButtonRightRelease();
}
void InputManager::OnButtonJump() {
    if (PlayerController2D* c = Gated()) c->OnButtonJump();
}
// The held jump only climbs ladders; letting go always counts.
void InputManager::OnButtonJumpRelease() {
    if (PlayerController2D* c = Controller()) c->OnButtonJumpRelease();
}
void InputManager::OnButtonAttackDown() {
    if (PlayerController2D* c = Gated()) c->OnButtonAttackDown();
}
void InputManager::OnButtonAttackUp() {
    if (PlayerController2D* c = Gated()) c->OnButtonAttackUp();
}
// Keys and scripts reach the fire button's handlers too: while the button is hidden (a skin that
// cannot throw) they do nothing, as no finger could press it.
bool InputManager::FireReachable() const {
    const GameObject* b = throwBtn.Get();
    return !b || b->activeInHierarchy();
}
void InputManager::OnButtonFireDown() {
    if (!FireReachable()) return;
    if (PlayerController2D* c = Gated()) c->OnButtonFireDown();
}
void InputManager::OnButtonFireUp() {
    if (!FireReachable()) return;
    if (PlayerController2D* c = Gated()) c->OnButtonFireUp();
}
void InputManager::OnButtonSkillDown() {
    if (PlayerController2D* c = Gated()) c->OnButtonSkillDown();
}
void InputManager::OnButtonSkillUp() {
    if (PlayerController2D* c = Gated()) c->OnButtonSkillUp();
}
