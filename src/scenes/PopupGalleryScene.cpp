/*
 * Builds a small scene with a backdrop, a bare hero and the level UI, then lets a GalleryDirector
 * put popups on screen. The build function reads ZORVAN_POPUP and passes the choice to the
 * director. From there the director works by frame number: it first plants sample values, then
 * calls Show(), which maps a name to a call on GUIManager, PopupManager or another popup class.
 * When it cycles, CloseAll() clears the screen before each new turn.
 */
#include "scenes/PopupGalleryScene.hpp"

#include <cstdlib>
#include <string>
#include <vector>

#include "core/Constants.hpp"
#include "core/GameManager.hpp"
#include "core/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiFactory.hpp"
#include "player/PlayerHPController.hpp"
#include "ui/GUIManager.hpp"
#include "ui/LanguageController.hpp"
#include "ui/LevelUi.hpp"
#include "ui/MessagePopup.hpp"
#include "ui/Popup.hpp"
#include "ui/PopupManager.hpp"
#include "ui/ToastUIPrefab.hpp"
#include "ui/SimulatedPurchasePopup.hpp"
#include "services/Analytics.hpp"
#include "world/CoinManager.hpp"

namespace {
// The order here is the turn order. "hud" matches no branch in Show(), so its turn leaves just the
// level UI on screen.
const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = {"hud",  "win",      "lose",    "pause",      "saveme",  "confirm",
                                                   "message", "upgrade", "upgradeconfirm", "skin", "freecoin",
                                                   "addcoin", "firstoffer", "unlock", "notice", "toast", "endless"};
    return names;
}

// Opens the chosen popup once the scene runs; without a choice, one after another.
class GalleryDirector : public Component {
public:
    std::string only;
    Ref<PlayerHPController> hero;
    // Turns start where f % 300 is 2: f = 2 gives index 0 ("hud"), f = 302 gives index 1 ("win"),
    // and with 17 names f = 5102 wraps back to index 0.
    static constexpr int kTurnFrames = 300;

    void Update() override {
        const int64_t f = Time::frameCount() - startFrame_;
        if (f == 0) startFrame_ = Time::frameCount();
        // The sample level, health and energy are written at f = 1, one frame before the first
        // Show() at f = 2.
        if (f == 1) UserData::Instance()->currentLevel = 3;
        if (PlayerHPController* hp = hero.Get(); hp && f == 1) {
            hp->currentHP = 148;
            hp->currentEnergy = 37.5f;
        }
        // A fixed choice is opened once and then left alone, so CloseAll() never runs in this
        // mode.
        if (!only.empty()) {
            if (f == 2) Show(only);
            return;
        }
        if (f % kTurnFrames == 2) {
            CloseAll();
            Show(Names()[size_t(f / kTurnFrames) % Names().size()]);
        }
    }

private:
    int64_t startFrame_ = 0;

    static void CloseAll() {
        std::vector<Popup*> all;
        GameObject::FindObjectsOfType<Popup>(all, false);
        for (Popup* p : all) p->gameObject()->SetActive(false);
        // The recount has to follow the loop, since the popups are switched off directly here. The
        // time scale then goes back to 1, whatever the last popup left it at.
        Popup::RecountOpenPopups();
        Time::SetTimeScale(1);
    }

    // An unknown name falls through every branch and opens nothing. "leaderboard" and
    // "simulatedpurchase" are not in Names(), so they appear only when ZORVAN_POPUP asks for them.
    static void Show(const std::string& which) {
        GUIManager* gui = GUIManager::Instance();
        PopupManager* pm = PopupManager::Instance();
        GameManager* gm = GameManager::Instance();
        if (which == "win") gui->OpenPopupWin();
        else if (which == "lose") gui->OpenPopupLose();
        else if (which == "endless") {
            // Endless mode has no popup of its own here: the lose popup is reused, with the mode
            // and score set before it opens.
            gm->isEndlessMode = true;
            gm->currentScore = 12850;
            gui->OpenPopupLose();
        } else if (which == "pause") gui->OpenPopupPause();
        else if (which == "saveme") gui->OpenPopupSaveMe();
        else if (which == "confirm") pm->OpenPopupConfirm(LanguageController::AreYouSureToQuit(), [] {});
        else if (which == "message") {
            if (GameObject* m = pm->messagePopup.Get()) {
                m->GetComponent<MessagePopup>()->SetText(LanguageController::NeedUnlockAll());
                m->SetActive(true);
            }
        }
        else if (which == "unlock") pm->OpenUnlockSkinPopup(nullptr);
        else if (which == "upgrade") pm->OpenPopupUpgrade();
        else if (which == "upgradeconfirm") pm->OpenPopupUpgradeConfirm(TypeUpgrade::HP, [] {});
        else if (which == "skin") pm->OpenChangeSkinPopup(false);
        else if (which == "freecoin") pm->OpenFreeCoinPopup();
        else if (which == "addcoin") pm->OpenAddCoinPopup();
        else if (which == "firstoffer") pm->OpenFirstOfferPopup();
        else if (which == "notice") pm->ShowTextInfo(LanguageController::ZorvanReviceWarning());
        else if (which == "toast") ToastController::Show(&LanguageController::NoAdAvailableText);
        else if (which == "leaderboard") {
            // A few runs to list (the gallery's own save).
            if (MyLeaderBoard::Entries().empty())
                for (int32_t v : {18420, 9610, 12850, 4300, 15075, 2210, 7740}) MyLeaderBoard::ReportScore(v);
            pm->OpenLeaderboardPopup();
        }
        else if (which == "simulatedpurchase") SimulatedPurchasePopup::Ask("com.quillon.vardent.tosker.coin3", [](auto) {});
    }
};

void Backdrop() {
    Canvas* canvas = UiFactory::CreateCanvas("Backdrop", -10);
    // Together with raycastTarget = false on each image, this keeps the backdrop from taking
    // pointer input meant for the popups.
    canvas->gameObject()->GetComponent<GraphicRaycaster>()->blockingAllPointers = false;
    Transform* root = canvas->transform();
    Image* sky = UiFactory::CreateImage("Sky", root, {0.5f, 0.5f}, {0, 0}, {1280, 720}, Color::FromHex(0x3B4A8CFF));
    sky->rectTransform()->SetStretch();
    sky->raycastTarget = false;
    const char* layers[] = {"art/showcase/mountains_far.svg", "art/showcase/hills_mid.svg", "art/showcase/forest_near.svg"};
    const float heights[] = {420, 330, 260};
    for (int i = 0; i < 3; ++i) {
        Image* l = UiFactory::CreateImage("Layer" + std::to_string(i), root, {0.5f, 0.f}, {0, 0}, {1400, heights[i]},
                                          Color::White(), layers[i]);
        // The last inset is 720 minus the layer height, for example 300 for the 420 high
        // mountains, so on a 720 high canvas each layer keeps its height.
        l->rectTransform()->SetStretch(-40, -40, 0, 720 - heights[i]);
        l->raycastTarget = false;
    }
}
}  // namespace

// The tagged hero and the coin counts are set up before BuildLevelUi(), so they are in place when
// the UI is built.
void BuildPopupGalleryScene(Scene&) {
    Backdrop();
    GameObject* hero = GameObject::Create("Hero");
    hero->SetTag(Constants::PlayerTag);
    auto* hp = hero->AddComponent<PlayerHPController>();
    GameManager* gm = GameManager::Instance();
    gm->currentCoinEarn = 40;
    gm->currentCoinDisplay = 40;
    BuildLevelUi();
    auto* director = GameObject::Create("GalleryDirector")->AddComponent<GalleryDirector>();
    director->hero = hp;
    // getenv returns null when the variable is unset; then `only` stays empty and the popups take
    // turns. An empty value has the same effect.
    if (const char* only = std::getenv("ZORVAN_POPUP")) director->only = only;
}
