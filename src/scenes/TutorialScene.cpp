#include "scenes/TutorialScene.hpp"

#include <string>

#include "core/GameData.hpp"
#include "core/Constants.hpp"
#include "core/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFactory.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "scenes/StoryLevelScene.hpp"
#include "ui/LocalizedText.hpp"
#include "ui/TutorialManager.hpp"
#include "ui/UiStyle.hpp"

namespace {
constexpr int kCanvasOrder = 5;  // over the touch controls, under the level's popups
constexpr Vec2 kTextArea{1000, 170};

Ref<GameObject> Control(const char* name) {
    GameObject* controls = GameObject::Find("TouchControls");
    if (!controls) return {};
    Transform* t = controls->transform()->Find(name);
    return t ? Ref<GameObject>(t->gameObject()) : Ref<GameObject>();
}
}  // namespace

void BuildTutorialScene(Scene& /*scene*/) {
    // The tutorial runs here, also for a player who opens it again on purpose.
    UserData::Instance()->isTutorial = true;
    std::string error;
    if (!StoryLevelScene::Build(GameData::Path("levels/Tutorial.tmj"), error)) {
        Log::Error("%s", error.c_str());
        return;
    }
    auto* tutorial = GameObject::Create("TutorialManager")->AddComponent<TutorialManager>();
    tutorial->leftBtn = Control("Left");
    tutorial->rightBtn = Control("Right");
    tutorial->jump = Control("Jump");
    tutorial->attack = Control("Attack");
    tutorial->special = Control("Skill");
    // The fire button is not taught; it stays out of the way.
    if (GameObject* fire = Control("Fire").Get()) fire->SetActive(false);

    Canvas* canvas = UiFactory::CreateCanvas("TutorialCanvas", kCanvasOrder);
    // Above the hero, clear of the HUD bars.
    Text* text = UiStyle::Label("FloatText", canvas->transform(), {0.5f, 0.5f}, {0, 150}, kTextArea, "", 25);
    text->rectTransform()->pivot = {0.5f, 0.5f};
    text->raycastTarget = false;
    tutorial->floatText = text;

    Text* skipCaption = nullptr;
    Button* skip = UiStyle::WideButton("SkipButton", canvas->transform(), {0, -300}, {230, 92}, "", UiStyle::Tone::Purple,
                                       "next", &skipCaption);
    LocalizedText::Bind(skipCaption, &TutorialManager::SkipCaption);
    // Space and Return are the lesson's jump here, never a press of the skip button.
    skip->navigable = false;
    Ref<TutorialManager> ref = tutorial;
    skip->onClick.AddListener([ref] {
        if (TutorialManager* t = ref.Get()) t->Skip();
    });

    GameObject* hero = GameObject::FindWithTag(Constants::PlayerTag);
    if (PlatformerMotor2D* motor = hero ? hero->GetComponent<PlatformerMotor2D>() : nullptr) {
        motor->onTutorialThirdCombo = [] {
            if (TutorialManager* t = TutorialManager::Running()) t->isPressNormalAttack = true;
        };
        motor->onTutorialSpecial = [] {
            if (TutorialManager* t = TutorialManager::Running()) t->isUsingSpecial = true;
        };
    }
}
