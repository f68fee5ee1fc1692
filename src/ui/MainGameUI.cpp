/*
 * Acts once, at the scene object's start, and does nothing when the Persian setting is off.
 */
#include "ui/MainGameUI.hpp"

#include <vector>

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "ui/LanguageController.hpp"

void MainGameUI::Start() {
    if (!Setting::isIran) return;
    LanguageController::UsePersianFonts(gameObject());
}
