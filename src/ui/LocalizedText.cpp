/*
 * Keeps a text and the function that supplies its words together, so that the words can be fetched
 * again later.
 */
#include "ui/LocalizedText.hpp"

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "ui/LanguageController.hpp"

void LocalizedText::Apply() {
    Text* t = GetComponent<Text>();
    if (!t || !source) return;
    t->SetText(source());
    if (Setting::isIran) t->SetFont(LanguageController::PersianFontFor(t->font()));
}

Text* LocalizedText::Bind(Text* text, std::function<std::string()> source) {
    if (!text) return nullptr;
    LocalizedText* l = text->GetComponent<LocalizedText>();
    // One component per text: binding again reuses it and only swaps the source.
    if (!l) l = text->gameObject()->AddComponent<LocalizedText>();
    l->source = std::move(source);
    l->Apply();
    return text;
}
