/*
 * Fills a fixed set of score rows from the stored leaderboard whenever the popup is enabled. The
 * entries are read once, then one row index picks the matching text in each column, and rows past
 * the last entry are hidden.
 */
#include "ui/LeaderboardPopup.hpp"

#include <cstdio>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "services/Analytics.hpp"
#include "ui/LanguageController.hpp"

// Unpacks a decimal date with divisions: 20261225 / 100 is 202612, and % 100 leaves month 12. Zero
// or a negative number gives an empty text.
std::string LeaderboardPopup::DateText(int32_t date) {
    if (date <= 0) return "";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
    return buf;
}

void LeaderboardPopup::OnEnable() {
    const std::vector<MyLeaderBoard::Entry> entries = MyLeaderBoard::Entries();
    if (Text* t = titleText.Get()) t->SetText(LanguageController::LeaderboardText());
    if (Text* t = emptyText.Get()) {
        t->SetText(LanguageController::NoScoresText());
        t->gameObject()->SetActive(entries.empty());
    }
    for (size_t i = 0; i < rankTexts.size(); ++i) {
        const bool used = i < entries.size();
        auto set = [&](const std::vector<Ref<Text>>& list, const std::string& value) {
            // The rank column sets the row count, so a shorter column is skipped here.
            if (i >= list.size()) return;
            if (Text* t = list[i].Get()) {
                t->gameObject()->SetActive(used);
                t->SetText(LanguageController::GetRightText(value));
            }
        };
        set(rankTexts, std::to_string(i + 1));
        set(scoreTexts, used ? std::to_string(entries[i].score) : "");
        set(dateTexts, used ? DateText(entries[i].date) : "");
    }
    ClosablePopup::OnEnable();
}
