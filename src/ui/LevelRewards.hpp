#pragma once
#include <cstdint>
#include <string>

class Button;
class GameObject;
class Text;

// The numbers and texts the level result popups share.
namespace LevelRewards {
constexpr int32_t kBonusPerLevel = 20;      // coins per level number, paid on a win
constexpr int32_t kRevivePriceBase = 500;   // coins
constexpr int32_t kRevivePricePerLevel = 50;

inline int32_t LevelBonus(int32_t level) { return level * kBonusPerLevel; }
inline int32_t RevivePrice(int32_t level) { return kRevivePriceBase + kRevivePricePerLevel * level; }

// The coins collected in this level: where the level's counter is climbing to. A level that
// ends within the counter's climb after a pickup still pays every coin picked up.
int32_t CollectedCoins();

// "<caption>: <color='#FFC152FF'>n</color>". Persian lines read from the right, so there the
// number and the colon stand to the left of the caption.
std::string CounterText(const std::string& caption, int32_t value);

// The first-offer button shows only after an earlier defeat and while the offer is unbought.
// A result popup's hero stands where the button shows: he steps aside while it is there.
void ApplyFirstOfferRule(GameObject* firstOfferBtn, GameObject* standsInItsPlace = nullptr);

// Loads a scene through the fading panel; the active scene's name for a reload.
void LoadScene(const std::string& name);
std::string ActiveSceneName();

// Makes a whole result popup a tap target (its own buttons keep their taps): a tap anywhere else
// on it skips its counting. Returns the button to bind.
Button* TapToSkip(GameObject* popupRoot);
}  // namespace LevelRewards
