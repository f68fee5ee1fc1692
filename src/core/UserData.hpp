#pragma once
#include <cstdint>
#include <string>

#include "core/Constants.hpp"
#include "core/Singleton.hpp"

// The player's progress: loads the stored values at creation, keeps the running game's state
// and offers the save operations. Every stored value is a 32-bit integer under a fixed key.
class UserData : public Singleton<UserData> {
public:
    static constexpr int32_t VERSION_CODE = 1;
    static constexpr int32_t NUMBER_OF_LEVEL = 21;

    void Awake() override;

    void ResetPlayerPrefs();
    void NextLevel();
    void SetPlayer(int32_t index);
    int32_t GetSelectedCharacter() const { return selectedCharacter; }
    void SetTutorial(bool value);
    // Applies the stored switches to the sound manager: effects first, then music.
    void CheckSound();
    void SetSoundEnable(bool value);
    void SetFXEnable(bool value);
    bool IsAlreadyFirstLose() const;
    void SetFirstLose(bool isFirst);
    bool WasBoughtFirstOrder() const;
    bool CanSaveMe() const { return !wasUsingSaveUs; }
    bool IsAlreadyUse(SaveMeType type) const;
    void GetCoinUsing(SaveMeType type);
    static const std::string& UrlForType(SaveMeType type);

    int32_t GetItemIndex(ItemType type, int32_t slot = 0) const;
    void SetItemIndex(ItemType type, int32_t index, int32_t slot = 0);
    bool CanUseItemAtIndex(ItemType type, int32_t index, int32_t slot = 0) const;
    void UnlockItemAtIndex(ItemType type, int32_t index, int32_t slot = 0);

    // Stored keys that are built from parts.
    static std::string EquippedKey(ItemType type, int32_t slot);
    static std::string UnlockedKey(ItemType type, int32_t index, int32_t slot);
    static const char* SaveMeKey(SaveMeType type);  // null for None

    int32_t currentLevel = 1;
    int32_t lastedLevel = 1;
    int32_t currentDone = 0;
    bool isTutorial = false;  // set by the scene that hosts the tutorial
    bool isRecentWin = false;
    int32_t selectedCharacter = 0;
    bool wasUsingSaveUs = false;
};
