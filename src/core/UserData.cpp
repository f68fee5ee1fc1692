/*
 * Loads the stored progress when the component awakes, then holds the running state and writes
 * changes back through PlayerPrefs. Awake first gives an unmarked save its version marker, then
 * either reads the save or writes the defaults of a new one. Level and character changes also call
 * Save at once; the other setters here only set their key. Sound switches written here reach the
 * sound manager when CheckSound runs.
 */
#include "core/UserData.hpp"

#include <algorithm>

#include "engine/prefs/PlayerPrefs.hpp"
#include "services/SoundManager.hpp"

namespace {
const char* ItemName(ItemType type) {
    switch (type) {
    case ItemType::Ring: return "Ring";
    case ItemType::Neck: return "Neck";
    case ItemType::Ears: return "Ears";
    }
    // Reached only by a value outside the enumeration, which then shares the Ring keys.
    return "Ring";
}
// Slot 0 adds nothing to the key, so single-slot items have no number in theirs; slot 2 gives "2".
std::string SlotSuffix(int32_t slot) { return slot >= 1 ? std::to_string(slot) : std::string(); }
}  // namespace

void UserData::Awake() {
    Singleton<UserData>::Awake();
    // A duplicate is already being destroyed by the base call and must not read or write the save.
    if (!IsTheInstance()) return;
    isRecentWin = false;
    // Saves from before the version marker hold progress too: a missing marker is the first
    // version as long as there is progress to read.
    const bool versionless = !PlayerPrefs::HasKey("VersionCode") &&
                             (PlayerPrefs::HasKey("LastestLevel") || PlayerPrefs::HasKey("PlayerCharacter"));
    if (versionless) {
        // Writing the marker now sends the check below into the reading branch; without it the old
        // progress would be reset to level 1.
        PlayerPrefs::SetInt("VersionCode", VERSION_CODE);
        for (const char* key : {"SoundFX", "Music"})
            if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 1);
    }
    if (PlayerPrefs::HasKey("VersionCode")) {
        // A save of a later version is read as far as we can and never written over.
        if (PlayerPrefs::GetInt("VersionCode") > VERSION_CODE)
            PlayerPrefs::Store().TurnSavingOff("the save was written by a newer version of the game");
        // Hand-edited or damaged numbers are brought back into their meaningful range.
        lastedLevel = std::clamp(PlayerPrefs::GetInt("LastestLevel"), 1, NUMBER_OF_LEVEL + 1);
        selectedCharacter = std::max(PlayerPrefs::GetInt("PlayerCharacter"), 0);
        // A new run begins at the furthest level reached, which is 22 once all 21 are done.
        currentLevel = lastedLevel;
    } else {
        ResetPlayerPrefs();
    }
    if (PlayerPrefs::GetInt("Tutorial") > 0) isTutorial = false;
    if (!PlayerPrefs::HasKey("BestScoreEndless")) PlayerPrefs::SetInt("BestScoreEndless", 0);
}

void UserData::ResetPlayerPrefs() {
    PlayerPrefs::SetInt("VersionCode", VERSION_CODE);
    PlayerPrefs::SetInt("LastestLevel", 1);
    currentLevel = lastedLevel = 1;
    PlayerPrefs::SetInt("PlayerCharacter", 0);
    PlayerPrefs::SetInt("SoundFX", 1);
    PlayerPrefs::SetInt("Music", 1);
}

// Reaching 22 (NUMBER_OF_LEVEL + 1) means that the last level is finished, and the next call wraps
// to 1 while lastedLevel stays at 22. Replaying level 3 with lastedLevel 10 moves to 4 and leaves
// 10 stored.
void UserData::NextLevel() {
    if (currentLevel > NUMBER_OF_LEVEL) {
        currentLevel = 1;
    } else {
        ++currentLevel;
        if (currentLevel > lastedLevel) lastedLevel = currentLevel;
    }
    PlayerPrefs::SetInt("LastestLevel", lastedLevel);
    PlayerPrefs::Save();
}

void UserData::SetPlayer(int32_t index) {
    selectedCharacter = index;
    PlayerPrefs::SetInt("PlayerCharacter", index);
    PlayerPrefs::Save();
}

void UserData::SetTutorial(bool value) {
    isTutorial = false;
    if (!value) PlayerPrefs::SetInt("Tutorial", 1);
}

void UserData::CheckSound() {
    SoundManager* sound = SoundManager::Instance();
    sound->SetFXEnable(PlayerPrefs::GetInt("SoundFX") != 0);
    sound->SetMusicEnable(PlayerPrefs::GetInt("Music") != 0);
}

void UserData::SetSoundEnable(bool value) { PlayerPrefs::SetInt("Music", value ? 1 : 0); }
void UserData::SetFXEnable(bool value) { PlayerPrefs::SetInt("SoundFX", value ? 1 : 0); }
bool UserData::IsAlreadyFirstLose() const { return PlayerPrefs::GetInt("FirstLose") > 0; }
// The stored -1 reads as false because IsAlreadyFirstLose tests for a value above 0.
void UserData::SetFirstLose(bool isFirst) { PlayerPrefs::SetInt("FirstLose", isFirst ? 1 : -1); }
bool UserData::WasBoughtFirstOrder() const { return PlayerPrefs::GetInt("BuyFirstOrder") > 0; }

const char* UserData::SaveMeKey(SaveMeType type) {
    switch (type) {
    case SaveMeType::FacebookShare: return "FacebookShare";
    case SaveMeType::GoogleShare: return "GoogleShare";
    case SaveMeType::RateUs: return "RateGame";
    case SaveMeType::LikeFB: return "LikeFacebook";
    case SaveMeType::JoinFB: return "JoinFB";
    case SaveMeType::None: return nullptr;
    }
    return nullptr;
}

bool UserData::IsAlreadyUse(SaveMeType type) const {
    const char* key = SaveMeKey(type);
    // The null test comes first, so None reports unused without a lookup.
    return key && PlayerPrefs::GetInt(key) > 0;
}

void UserData::GetCoinUsing(SaveMeType type) {
    if (const char* key = SaveMeKey(type)) PlayerPrefs::SetInt(key, 1);
}

const std::string& UserData::UrlForType(SaveMeType type) {
    // The function returns a reference, so the fallback has to be static to outlive the call.
    static const std::string none;
    switch (type) {
    case SaveMeType::FacebookShare: return Constants::FacebookShare_Url;
    case SaveMeType::GoogleShare: return Constants::GoogleShare_Url;
    case SaveMeType::RateUs: return Constants::RateUs_Android_Url;
    case SaveMeType::LikeFB: return Constants::LikeFB_Url;
    case SaveMeType::JoinFB: return Constants::JoinFB_Url;
    case SaveMeType::None: return none;
    }
    return none;
}

// Ring in slot 0 gives "EquippedRing", in slot 2 "EquippedRing2". Existing saves use these keys,
// so changing the format loses the equipped items.
std::string UserData::EquippedKey(ItemType type, int32_t slot) {
    return std::string("Equipped") + ItemName(type) + SlotSuffix(slot);
}

// Neck, index 3, slot 1 gives "UnlockedNeck1_3". The underscore keeps slot and index apart:
// without it, slot 1 with index 2 and slot 0 with index 12 would both end in "12".
std::string UserData::UnlockedKey(ItemType type, int32_t index, int32_t slot) {
    return std::string("Unlocked") + ItemName(type) + SlotSuffix(slot) + "_" + std::to_string(index);
}

int32_t UserData::GetItemIndex(ItemType type, int32_t slot) const { return PlayerPrefs::GetInt(EquippedKey(type, slot)); }
void UserData::SetItemIndex(ItemType type, int32_t index, int32_t slot) { PlayerPrefs::SetInt(EquippedKey(type, slot), index); }
bool UserData::CanUseItemAtIndex(ItemType type, int32_t index, int32_t slot) const {
    return PlayerPrefs::GetInt(UnlockedKey(type, index, slot)) >= 1;
}
void UserData::UnlockItemAtIndex(ItemType type, int32_t index, int32_t slot) {
    PlayerPrefs::SetInt(UnlockedKey(type, index, slot), 1);
}
