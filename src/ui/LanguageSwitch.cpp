#include "ui/LanguageSwitch.hpp"

#include <vector>

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "ui/LanguageController.hpp"
#include "ui/LocalizedText.hpp"
#include "ui/MirrorInPersian.hpp"
#include "ui/PopupManager.hpp"
#include "ui/TextTranslators.hpp"

namespace {
template <class T, class F>
void Each(F fn) {
    std::vector<T*> all;
    GameObject::FindObjectsOfType<T>(all, true);
    for (T* c : all) fn(*c);
}
}  // namespace

void LanguageSwitch::Apply() {
    ++generation_;
    // The popups kept for later are built in the new language; the open ones are turned below.
    if (PopupManager::IsActive() && PopupManager::Instance()->popupPref) PopupManager::Instance()->RebuildClosedPopups();
    // Faces first: a text asked again below keeps the face it is given here.
    if (Setting::isIran)
        Each<Text>([](Text& t) { t.SetFont(LanguageController::PersianFontFor(t.font())); });
    Each<LocalizedText>([](LocalizedText& l) { l.Apply(); });
    Each<SingleTextTran>([](SingleTextTran& t) { t.Apply(); });
    Each<BuyNowTran>([](BuyNowTran& t) { t.Apply(); });
    Each<FirstOfferTran>([](FirstOfferTran& t) { t.Apply(); });
    Each<MirrorInPersian>([](MirrorInPersian& m) { m.Apply(); });
}
