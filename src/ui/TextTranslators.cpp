/*
 * Fills the text element on a component's own object. Three of the components take their words
 * from LanguageController when they start or are enabled, and FixTextCS shapes its own literal
 * instead. They write through Put, which does nothing on an object without a Text.
 */
#include "ui/TextTranslators.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/text/BidiText.hpp"
#include "engine/ui/Text.hpp"
#include "ui/LanguageController.hpp"

namespace {
void Put(const Component& c, const std::string& value) {
    if (Text* t = c.GetComponent<Text>()) t->SetText(value);
}
}  // namespace

// Returns true whenever out was filled, even with the placeholder for None. SpecialOffer3 returns
// false and leaves out alone, so Apply does not touch the text already on the element.
bool SingleTextTran::TextFor(TextIndex index, std::string& out) {
    using L = LanguageController;
    switch (index) {
    case TextIndex::None: out = "Missing config text"; return true;
    case TextIndex::OK: out = L::OKText(); return true;
    case TextIndex::Upgrade: out = L::UpgradeText(); return true;
    case TextIndex::Paused: out = L::PausedText(); return true;
    case TextIndex::Home: out = L::HomeText(); return true;
    case TextIndex::Replay: out = L::ReplayText(); return true;
    case TextIndex::FreeCoin: out = L::FreeCoinText(); return true;
    case TextIndex::SaveMe: out = L::SaveMeText(); return true;
    case TextIndex::YouAreDie: out = L::YouAreDieText(); return true;
    case TextIndex::BonusHP: out = L::BonusHPText(); return true;
    case TextIndex::BonusEnergy: out = L::BonusEnergyText(); return true;
    case TextIndex::HPTitle: out = L::HPTitle(); return true;
    case TextIndex::EnegryTitle: out = L::EnergyTitle(); return true;
    case TextIndex::Score: out = L::ScoreText(); return true;
    case TextIndex::Next: out = L::NextText(); return true;
    case TextIndex::BuyNow: out = L::BuyNowText(); return true;
    case TextIndex::SpecialOffer1: out = L::SpecialOffer1(); return true;
    case TextIndex::SpecialOffer2: out = L::SpecialOffer2(); return true;
    case TextIndex::SpecialOffer3: return false;
    }
    // Reached only by a number outside the enum, such as 42 cast to TextIndex; it gets the same
    // placeholder as None.
    out = "Missing config text";
    return true;
}

void SingleTextTran::Apply() {
    std::string value;
    if (TextFor(textIndex, value)) Put(*this, value);
}

void BuyNowTran::Apply() { Put(*this, LanguageController::BuyNowText()); }

void FirstOfferTran::Apply() { Put(*this, LanguageController::FirtOffer()); }

void FixTextCS::Start() { Put(*this, shape(text, tashkeel, hinduNumbers)); }
