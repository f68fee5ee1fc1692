/*
 * Gathers the names, tuning numbers and enumerations that the game's code shares, plus a few
 * helpers that calculate with them. The values are static members, so they are used without
 * creating an object, and inline or constexpr, so the header can be included in many files and
 * still define each one once. Nearly all are fixed at build time; Setting::isIran is the exception
 * that start-up may change. Some strings double as object tags or save keys, so their text matters
 * beyond this header.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Game-wide constant tables.
struct Constants {
    // RunReport::HeroMotor finds the hero by this text and RunTrace checks its remembered hero
    // against it. It must equal the tag on the hero's object, or both would report no hero.
    static inline const std::string PlayerTag = "PlayerCharacter";
    static inline const std::string EnemyTag = "Enemy";
    static inline const std::string LevelButtonTag = "LevelButton";
    static inline const std::string TerrainsTag = "Terrains";
    static inline const std::string PlayerWeaponCollisionTag = "WeaponCollision";
    static inline const std::string PlayerWeaponLastCollisionTag = "WeaponLastCollision";
    static inline const std::string PlayerWeaponThrowTag = "WeaponThrow";
    static inline const std::string PlayerSpecialCollisionTag = "SpecialCollision";

    static constexpr int32_t ActiveDistance = 50;
    static constexpr int32_t MaxUpgradeLevel = 20;
    static constexpr int32_t BaseNormalAttackDamage = 5;
    static constexpr int32_t BaseSpecialAttacDamage = 20;
    static constexpr int32_t BaseThrowingDamage = 10;
    static constexpr int32_t NormalAttackDamagePerLevel = 2;
    static constexpr int32_t SpecialAttackDamagePerLevel = 5;
    static constexpr int32_t ThrowingDamagePerLevel = 3;
    static constexpr int32_t BaseHealth = 200;
    static constexpr int32_t BaseEnergy = 200;
    static constexpr int32_t HealthPerLevel = 30;
    static constexpr int32_t EnergyPerLevel = 20;
    static constexpr int32_t BaseCritialPercent = 5;
    static constexpr int32_t CritialPercentPerLevel = 1;
    static constexpr float BaseEnergyRegen = 0.5f;
    static constexpr float EnergyRegenPerLevel = 0.1f;

    static inline const std::string FacebookShare_Content = "Share us on Facebook to continue the Journey";
    // The address after "u=" is percent-encoded (%3A is a colon, %2F a slash), so that its own
    // punctuation is not read as part of the outer address. A replacement must be encoded the same
    // way.
    static inline const std::string FacebookShare_Url =
        "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fplay.google.com%2Fstore%2Fapps%2Fdetails%3Fid%3Dcom.quillon.vardent.tosker";
    static inline const std::string GoogleShare_Content = "Share us on Google+ to continue the Journey";
    static inline const std::string GoogleShare_Url =
        "https://plus.google.com/share?url=https%3A%2F%2Fplay.google.com%2Fstore%2Fapps%2Fdetails%3Fid%3Dcom.quillon.vardent.tosker";
    static inline const std::string RateUs_Content = "Rate us on Play store to continue the Journey";
    static inline const std::string RateUs_IOS_Url = "";
    static inline const std::string RateUs_Android_Url =
        "https://play.google.com/store/apps/details?id=com.quillon.vardent.tosker";
    static inline const std::string LikeFB_Content = "Like our facebook page to continue the Journey";
    static inline const std::string LikeFB_Url = "https://www.facebook.com/quillongames";
    static inline const std::string JoinFB_Content = "Join our facebook group to continue the Journey";
    static inline const std::string JoinFB_Url = "https://www.facebook.com/groups/quillongames";

    // This and the next two are keys in the save file, and the run report looks them up there.
    // Changing the text would leave values already stored under the old key unfound.
    static inline const std::string HPUpgrade = "HPUpgrade";
    static inline const std::string EnergyUpgrade = "EnergyUpgrade";
    static inline const std::string Coin = "Coin";

    // A const vector, so it can be searched at run time but not altered; the entries are in
    // ascending order.
    static inline const std::vector<int32_t> BossLevels = {6, 10, 16, 21};
    static constexpr float ViewAdsBonusMultipler = 2.0f;
    static constexpr int32_t DiamondPercent = 7;
    static constexpr int32_t RedDiamondPercent = 2;
};

// Static game settings.
struct Setting {
    static constexpr float MantaSkillRotateSpeed = -180.f;
    static constexpr float MantaSkillDelayTime = 2.0f;
    static constexpr int32_t MantaSkillEnergyCost = 20;
    static constexpr int32_t SupperShurikenEnergyCost = 20;
    static constexpr int32_t DragonSkillEnergyCost = 20;
    static constexpr int32_t KameSkillEnergyCost = 20;
    static constexpr float FloorY1 = -4.11f;
    static constexpr float FloorY2 = -3.5f;
    // Persian texts and fonts everywhere; chosen once at start-up (--lang fa), never changed after.
    static inline bool isIran = false;
    // Used by GameHelper::GetDamgeByLevel. The growth is linear, not compound: each level adds a
    // tenth of the base damage, so level 10 gives twice the base.
    static constexpr float monsterDamgeFactorByLevel = 0.1f;
    static constexpr float monsterHPFactorByLevel = 0.1f;
    static constexpr float commonEnemyDamage = 10.0f;
};

struct TagManager {
    static inline const std::string BODY = "Body";
    static inline const std::string BOUND = "Bound";
};

// Constants of the motor.
struct Globals {
    static constexpr float INPUT_THRESHOLD = 0.5f;
    static constexpr float FAST_FALL_THRESHOLD = 0.5f;
    // 256 is 1 << 8, a mask with the single bit 8 set, counting from zero. Another bit is added
    // with |, not by counting up.
    static constexpr int32_t ENV_MASK = 256;
    static constexpr float MINIMUM_DISTANCE_CHECK = 0.01f;

    // Number of fixed physics steps that cover `time` seconds: whole step counts (up to float
    // noise) stay exact, anything else rounds up.
    static int32_t GetFrameCount(float time);
};

struct GameHelper {
    // A uniformly drawn damage in [currentDame - distance, currentDame + distance) when distance
    // is smaller than currentDame, else currentDame.
    static int32_t GetRandomDamage(int32_t currentDame, int32_t distance);
    // `damage` grown by the level being played, truncated toward zero.
    static int32_t GetDamgeByLevel(float damage, int32_t currentLevel);
};

// The numbers are written out, so reordering the names does not change them. Zero is a real coin
// here: a zero-initialised CoinType means Silver, not "no coin".
enum class CoinType : int32_t { Silver = 0, Golden = 1, Diamond = 2, BigDiamond = 3 };
// NONE is zero, so a zero-initialised EnemyType names no enemy. A new kind added with the next
// free number leaves the existing values as they are.
enum class EnemyType : int32_t {
    NONE = 0, TROLL = 1, SKELETON1 = 2, SKELETON2 = 3, BIRD = 4, ORC1 = 5, ORC2 = 6,
    TREE = 7, NECRO = 8, TAURUS = 9, BIG_RANDOM = 10, SMALL_RANDOM = 11
};
enum class BossType : int32_t { Taurus = 0, Necro = 1, Buddha = 2 };
enum class ItemType : int32_t { Ring = 0, Neck = 1, Ears = 2 };
enum class TypeUpgrade : int32_t { HP = 0, Energy = 1 };
// Unlike in EnemyType, None is the last value, 5. A zero-initialised SaveMeType therefore means
// FacebookShare, and None has to be set explicitly.
enum class SaveMeType : int32_t { FacebookShare = 0, GoogleShare = 1, RateUs = 2, LikeFB = 3, JoinFB = 4, None = 5 };
// Only the first value is given and the rest count up from it, so the number is one less than the
// name says: Package8 is 7. Inserting a name in the middle would shift all those after it.
enum class CoinPackage : int32_t {
    Package1 = 0, Package2, Package3, Package4, Package5, Package6, Package7, Package8
};
