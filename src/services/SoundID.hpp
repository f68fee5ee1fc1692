/*
 * Defines the sound identifiers from a single list, so that the enum and the code that handles
 * each sound cannot drift apart. A user of the list passes a macro taking an identifier and a
 * field name, and gets one expansion per sound: here the enum values, elsewhere the names and the
 * clip members. The two names of a pair may differ, as with FootStep and footStepp, so neither can
 * be derived from the other. Position in the list decides the number, and the music tracks must
 * stay in front because code tells music from effects by range.
 */
#pragma once
#include <cstdint>

// X(identifier, clip field). Values are consecutive from 0 in this order.
#define ZORVAN_SOUND_IDS(X)                                                                       \
    X(MainMenu, mainMenu) X(MainGame1, mainGame1) X(MainGame2, mainGame2) X(MainGame3, mainGame3) \
    X(MainGame4, mainGame4) X(MainGame5, mainGame5) X(MainGame6, mainGame6)                       \
    X(ButtonClose, buttonClose) X(ButtonOpen, buttonOpen) X(ButtonChangeScene, changeScene)       \
    X(Attack, attack) X(Jump, jump) X(ThrowDart, throwDart) X(Dash, dash) X(Hurt, hurt)           \
    X(Slash1, slash1) X(Slash2, slash2) X(Spear, spear) X(SkillCharging, skillCharging)           \
    X(SupperShurikenImpact, supperShurikenImpact) X(SupperShurikenDestroy, supperShurikenDestroy) \
    X(SupperShuriken, supperShuriken) X(Smash, smash) X(Roar, roar) X(Flying, flying)             \
    X(FireBullet, fireBullet) X(Burning, burning) X(Crack, crack) X(BigSkill, bigSkill)           \
    X(BulletExplose, bulletExplose) X(Monster1, monster1) X(Spider1, spider1) X(Spider2, spider2) \
    X(Bomb, bomb) X(Whoosh, whoosh) X(SkeletonInvoke, skeletonInvoke) X(Explose, explose)         \
    X(ExploseLong, exploseLong) X(DaggerAttack, daggerAttack) X(DarkHit, darkHit) X(Wrong, wrong) \
    X(Failed, failed) X(Confirm, confirm) X(UnlockCharacter, unlockCharacter)                     \
    X(PlayerDie, playerDie) X(WinGame, winGame) X(BigStep, bigStep) X(Coin, coin)                 \
    X(CharacterRevival, characterRevival) X(ZorvanHit, zorvanHit) X(ZorvanAttack1, zorvanAttack1) \
    X(ZorvanAttack2, zorvanAttack2) X(ZorvanAttack3, zorvanAttack3)                               \
    X(ZorvanPrepareAttack, zorvanPrepareAttack) X(ZorvanSpecialAttack, zorvanSpecialAttack)       \
    X(DemonBirdDead, demonBirdDead) X(DemonTreeAttack, demonTreeAttack) X(ManDead, manDead)       \
    X(EnemyWordAttack, enemyWordAttack) X(EnemyTrollAttack, enemyTrollAttack)                     \
    X(EnemyOtherAttack, enemyOtherAttack) X(EnemySkeleton, enemySkeleton)                         \
    X(AttackImpact1, attackImpact1) X(AttackImpact2, attackImpact2) X(BulletFire1, bulletFire1)   \
    X(BulletFire2, bulletFire2) X(HeavyImpact, heavyImpact) X(LongImpact, longImpact)             \
    X(RangedImpact1, rangedImpact1) X(RangedImpact2, rangedImpact2)                               \
    X(RangedImpact3, rangedImpact3) X(SpikeImpact, spikeImpact) X(Whoosh1, whoosh1)               \
    X(Whoosh2, whoosh2) X(Whoosh3, whoosh3) X(Whoosh4, whoosh4) X(ZvAttack1, zvAttack1)           \
    X(ZvAttack2, zvAttack2) X(ZoombieDeath1, zoombieDeath1) X(ZoombieDeath2, zoombieDeath2)       \
    X(FootStep, footStepp) X(CollectHP, collectHP) X(CollectPower, collectPower)                  \
    X(CollectCoin, collectCoin) X(CoinSpend, coinSpend) X(CoinStep, coinStep)                     \
    X(TaurusDeath, taurusDeath) X(TaurusAngy1, taurusAngry1) X(TaurusAngy2, taurusAngry2)         \
    X(TaurusAttack, taurusAttack) X(NecroDeath, necroDeath) X(NecroAngry, necroAngry)             \
    X(NecroAttack, necroAttack) X(NecroAttack2, necroAttack2) X(MineExplose, mineExplose)         \
    X(EchoSlam, echoSlam) X(Fissure, fissure) X(BuddhaPrepaid, buddhaPrepaid)

// Every sound of the game. 0-6 are music; Count is the number of identifiers, not a sound.
enum class SoundID : int32_t {
// The field name is dropped here; the comma after each identifier lets Count follow the last one
// and take the next number.
#define ZORVAN_SOUND_ENUM(id, field) id,
    ZORVAN_SOUND_IDS(ZORVAN_SOUND_ENUM)
#undef ZORVAN_SOUND_ENUM
    Count
};

// How an effect request treats a source that may already be playing.
enum class SoundType : int32_t { Replace = 0, New = 1, Only = 2, Loop = 3 };

// MainMenu is 0 and MainGame1 to MainGame6 are 1 to 6, so ButtonClose at 7 is the first effect.
// Anything from 0 up to this bound is treated as music.
inline constexpr int32_t kFirstEffectSound = 7;
// The sound manager creates effect sources up to and including this number. An identifier appended
// to the list without raising it would have no source, and requests to play it would return false.
inline constexpr int32_t kLastEffectSound = 97;
// Stops the build when the list grows or shrinks, as a reminder to adjust the effect range too.
static_assert(static_cast<int32_t>(SoundID::Count) == 98, "98 identifiers");
// Samples spread over the list catch insertions and reorderings that the total alone would miss:
// swapping Jump and ThrowDart keeps 98 identifiers but moves ThrowDart from 12 to 11.
static_assert(static_cast<int32_t>(SoundID::ThrowDart) == 12 && static_cast<int32_t>(SoundID::Wrong) == 40 &&
                  static_cast<int32_t>(SoundID::FootStep) == 80 && static_cast<int32_t>(SoundID::BuddhaPrepaid) == 97,
              "identifiers keep their numbers");

// The identifier's name ("ButtonOpen"); "Count" for Count, "" outside the range.
const char* SoundName(SoundID id);
