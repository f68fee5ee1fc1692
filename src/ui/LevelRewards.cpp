#include "ui/LevelRewards.hpp"

#include "core/Constants.hpp"
#include "core/FadePanel.hpp"
#include "core/UserData.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "ui/LanguageController.hpp"

namespace LevelRewards {

std::string CounterText(const std::string& caption, int32_t value) {
    const std::string number = "<color='#FFC152FF'>" + LanguageController::NumberText(std::to_string(value)) + "</color>";
    if (Setting::isIran) return number + " :" + caption;
    return caption + ": " + number;
}

void ApplyFirstOfferRule(GameObject* firstOfferBtn) {
    if (!firstOfferBtn) return;
    UserData* user = UserData::Instance();
    firstOfferBtn->SetActive(user->IsAlreadyFirstLose() && !user->WasBoughtFirstOrder());
}

void LoadScene(const std::string& name) { FadePanel::Instance()->LoadLevel(name); }

std::string ActiveSceneName() {
    Engine* e = Engine::Current();
    const Scene* s = e ? e->scenes().GetActiveScene() : nullptr;
    return s ? s->name() : std::string();
}

}  // namespace LevelRewards
