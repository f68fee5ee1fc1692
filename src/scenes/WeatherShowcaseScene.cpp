/*
 * Builds the first story level and puts five camera effects on its main camera, with a director
 * that enables one at a time. The builder registers each effect with its name, then the
 * environment may pin one of them. Without a pin the director moves on by a real-time clock.
 */
#include "scenes/WeatherShowcaseScene.hpp"

#include <cstdlib>
#include <string>
#include <vector>

#include "core/GameData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "scenes/StoryLevelScene.hpp"
#include "services/screenfx/AtRain.hpp"
#include "services/screenfx/BrokenGlass.hpp"
#include "services/screenfx/FXRain.hpp"
#include "services/screenfx/Myst.hpp"
#include "services/screenfx/Snow.hpp"

namespace {

constexpr float kTurnSeconds = 5.f;  // real time

// Shows one effect at a time.
class WeatherDirector : public Component {
public:
    // Parallel to names: the same index means the same effect, so entries are added to both
    // together.
    std::vector<Ref<CameraEffect>> effects;
    std::vector<std::string> names;
    // Index of the pinned effect; -1 lets them take turns.
    int only = -1;
    void Start() override { Show(only >= 0 ? only : 0); }
    void Update() override {
        if (only >= 0 || effects.empty()) return;
        // Unscaled time keeps the turns going at the same pace when the game is slowed or paused.
        clock_ += Time::unscaledDeltaTime();
        if (clock_ >= kTurnSeconds) {
            clock_ = 0;
            // Wraps round: with five effects, index 4 is followed by 0.
            Show((current_ + 1) % int(effects.size()));
        }
    }

private:
    void Show(int index) {
        current_ = index;
        // Also switches the others off. Without support for camera effects they are all disabled,
        // yet the name is still logged. The index must be valid for names, so the list can't be
        // empty here.
        for (size_t i = 0; i < effects.size(); ++i)
            if (CameraEffect* e = effects[i].Get()) e->SetEnabled(int(i) == index && CameraEffect::Supported());
        Log::Info("WeatherShowcase: %s", names[size_t(index)].c_str());
    }
    float clock_ = 0;
    int current_ = 0;
};

}  // namespace

void BuildWeatherShowcaseScene(Scene& /*scene*/) {
    std::string error;
    if (!StoryLevelScene::Build(GameData::Path("levels/Level1.tmj"), error)) {
        Log::Error("%s", error.c_str());
        return;
    }
    GameObject* camera = GameObject::Find("Main Camera");
    if (!camera) return;
    auto* director = GameObject::Create("WeatherDirector")->AddComponent<WeatherDirector>();
    // The order of these calls is the order of the turns.
    auto add = [&](CameraEffect* e, const char* name) {
        director->effects.push_back(e);
        director->names.push_back(name);
    };
    add(camera->AddComponent<AtRain>(), "atrain");
    add(camera->AddComponent<BrokenGlass>(), "brokenglass");
    add(camera->AddComponent<FXRain>(), "fxrain");
    auto* mist = camera->AddComponent<Myst>();
    mist->AutoAnimatedNear = true;
    mist->AutoAnimatedNearSpeed = 0.12f;  // a slow tide for the review; the default sweeps in 4 s
    add(mist, "myst");
    add(camera->AddComponent<Snow>(), "snow");
    if (const char* want = std::getenv("ZORVAN_WEATHER")) {
        for (size_t i = 0; i < director->names.size(); ++i)
            if (director->names[i] == want) director->only = int(i);
        // The name must match exactly. An unknown one leaves only at -1, so after the warning the
        // effects take turns.
        if (director->only < 0) Log::Warning("WeatherShowcase: no effect named '%s'", want);
    }
}
