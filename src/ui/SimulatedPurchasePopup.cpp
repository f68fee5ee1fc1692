/*
 * Builds the window that settles a simulated purchase and carries the player's choice back to
 * whoever asked. Ask creates the window from Template, stores the caller's callback in it and
 * fills in the texts. The three buttons and ClosePopup lead to the private Answer, which closes
 * the window and then runs the callback. The callback is taken out of the popup before it is used,
 * so it runs at most once, and OnDestroy replies Cancel if it is still there.
 */
#include "ui/SimulatedPurchasePopup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFactory.hpp"
#include "services/CoinPackageHelper.hpp"
#include "services/Purchaser.hpp"
#include "ui/LanguageController.hpp"
#include "ui/PopupManager.hpp"
#include "ui/UiStyle.hpp"

using namespace UiStyle;

namespace {
constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kSize{760, 480};

// The listener keeps a Ref instead of the raw pointer and looks the popup up at each click, so a
// click that finds no popup does nothing.
template <class P>
void OnClick(Button* b, P* popup, void (P::*handler)()) {
    Ref<P> ref = popup;
    b->onClick.AddListener([ref, handler] {
        if (P* p = ref.Get()) (p->*handler)();
    });
}

// Searches the shop's product ids in order and returns the index, which doubles as the CoinPackage
// value. An unknown id gives -1, so callers must test for that before they cast.
int PackOf(const std::string& productId) {
    for (int i = 0; i < CoinPackageHelper::kCount; ++i)
        if (Purchaser::ProductIdAt(i) == productId) return i;
    return -1;
}
}  // namespace

const Prefab& SimulatedPurchasePopup::Template() {
    static const Prefab p{"SimulatedPurchasePopup", [](GameObject& root) {
        root.SetName("SimulatedPurchasePopup");
        PopupRoot(root.transform());
        Dimmer(root.transform());
        Text* titleText = nullptr;
        RectTransform* w = Window(root.transform(), kSize, true, &titleText, Color::FromHex(0x9AD0FFFF));
        auto* popup = root.AddComponent<SimulatedPurchasePopup>();
        popup->title = titleText;
        Transform* wt = w->transform();
        Image* coins = UiFactory::CreateImage("Coins", wt, kCenter, {0, 82}, {110, 110}, Color::White(), "art/ui/coin.svg");
        coins->raycastTarget = false;
        Text* what = Label("Text", wt, kCenter, {0, -10}, {660, 64}, "", 40, kGold);
        what->bestFit = true;
        popup->text = what;
        Text* note = Label("Note", wt, kCenter, {0, -62}, {660, 44}, "", 26, kCream, false);
        note->bestFit = true;
        popup->note = note;
        Text* caption = nullptr;
        // Each WideButton call points caption at its new label, so the SetText after it must come
        // before the next call reuses the variable.
        OnClick(WideButton("SimulatedBuyButton", wt, {Side(-230), -168}, {210, kButtonHeight}, "", Tone::Green, "", &caption),
                popup, &SimulatedPurchasePopup::Buy);
        caption->SetText(LanguageController::BuyText());
        OnClick(WideButton("SimulatedCancelButton", wt, {0, -168}, {210, kButtonHeight}, "", Tone::Gray, "", &caption),
                popup, &SimulatedPurchasePopup::Cancel);
        caption->SetText(LanguageController::CancelText());
        OnClick(WideButton("SimulatedFailButton", wt, {Side(230), -168}, {210, kButtonHeight}, "", Tone::Red, "", &caption),
                popup, &SimulatedPurchasePopup::Fail);
        caption->SetText(LanguageController::FailText());
    }};
    return p;
}

void SimulatedPurchasePopup::Ask(const std::string& productId, std::function<void(SimulatedStore::Answer)> answer) {
    PopupManager* pm = PopupManager::Instance();
    GameObject* go = Instantiate(Template(), pm->transform());
    auto* popup = go->GetComponent<SimulatedPurchasePopup>();
    popup->answer = std::move(answer);
    const int pack = PackOf(productId);
    // An unknown id borrows package 0 only to have a valid value to look up; the text below then
    // shows the product id itself, not that package's coins and price.
    const auto package = static_cast<CoinPackage>(pack < 0 ? 0 : pack);
    if (Text* t = popup->title.Get()) t->SetText(LanguageController::SimulatedPurchaseTitle());
    if (Text* t = popup->text.Get()) {
        // The first offer has no shop price; its banner says what it costs.
        const std::string price = pack == 7 ? std::string("0.99$") : CoinPackageHelper::PriceLabel(package);
        t->SetText(pack < 0 ? LanguageController::GetRightText(productId)
                            : LanguageController::SimulatedPurchaseText(CoinPackageHelper::GetCoins(package), price));
    }
    if (Text* t = popup->note.Get()) t->SetText(LanguageController::SimulatedNoMoneyText());
}

void SimulatedPurchasePopup::Answer(SimulatedStore::Answer a) {
    // An empty callback means the question is already settled, so a second press is ignored.
    if (isClicked || !answer) return;
    auto reply = std::move(answer);
    // A moved-from std::function has no guaranteed content. Clearing it makes sure OnDestroy does
    // not reply Cancel after a real answer.
    answer = nullptr;
    // The closure holds copies and no pointer to the popup, which is destroyed on closing. The
    // reply goes first, then the notice; Buy shows none here.
    CloseWithAnim([reply, a] {
        reply(a);
        if (a == SimulatedStore::Answer::Cancel) PopupManager::Instance()->ShowTextInfo(LanguageController::PurchaseCancelledText());
        if (a == SimulatedStore::Answer::Fail) PopupManager::Instance()->ShowTextInfo(LanguageController::PurchaseFailedText());
    }, true);
}

void SimulatedPurchasePopup::OnDestroy() {
    ClosablePopup::OnDestroy();
    // Gone without an answer (the game is closing): nothing was bought.
    if (auto reply = std::move(answer)) {
        answer = nullptr;
        reply(SimulatedStore::Answer::Cancel);
    }
}
