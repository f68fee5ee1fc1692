/*
 * Builds the JSON summary of a run, computes a 64-bit digest of the game's state and writes the
 * summary to a file. Build asks helpers for the larger sections and puts null where a source is
 * missing, so the top-level keys are the same for each run. StateHash feeds the frame count, the
 * random generator's state, the active and persistent scenes and the hero's motor into one running
 * hash, in that order. Build stores the digest as text in the report, and Write only serialises
 * the report it is handed, so Build comes first.
 */
#include "app/RunReport.hpp"

#include <cmath>
#include <cstring>
#include <map>
#include <fstream>

#include "core/GameManager.hpp"
#include "core/GameSettings.hpp"
#include "core/UserData.hpp"
#include "enemies/BossReport.hpp"
#include "enemies/Monster.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "services/SoundManager.hpp"
#include "world/EndlessReport.hpp"
#include "world/LevelMapReport.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "ui/LanguageController.hpp"
#include "ui/Popup.hpp"
#include "world/CoinManager.hpp"
#include "core/Constants.hpp"
#include "player/CombatWeight.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "player/PlayerHPController.hpp"

namespace {
// Running hash: a byte is XORed into h before the multiplication spreads it, so the result depends
// on the order of the bytes as well as their values. The uint64_t product wraps modulo 2^64, which
// the scheme relies on.
struct Fnv1a {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    // Hashes the raw memory of v, so T must have no padding, pointers or owned storage: those
    // bytes could differ between equal states. It also follows that 0.0f and -0.0f hash
    // differently, and that changing the width of T changes the digest.
    template <class T> void Value(const T& v) { Bytes(&v, sizeof v); }
    void Text(const std::string& s) {
        Bytes(s.data(), s.size());
        // The zero byte closes the text, so neighbouring strings cannot run together: "ab" then
        // "c" feeds other bytes than "a" then "bc".
        Value(uint8_t(0));
    }
};

// Presentation takes no part: the interface (mirrored for right-to-left languages) and the
// language service (made only when a language needs its fonts) would make the same game hash
// differently per language.
bool IsPresentation(const GameObject* go) {
    return go->GetComponent<RectTransform>() || go->GetComponent<LanguageController>();
}

// A null scene adds nothing. The order in which ForEachObject visits the objects is part of the
// result, so the same objects in another order give another hash.
void HashScene(Fnv1a& f, const Scene* scene) {
    if (!scene) return;
    f.Text(scene->name());
    scene->ForEachObject([&](GameObject* go) {
        // Leaves out this object alone; returning false lets the walk go on, just as after a
        // hashed object.
        if (IsPresentation(go)) return false;
        f.Text(go->name());
        f.Value(uint8_t(go->activeSelf()));
        // Local rather than world values, so moving a parent does not alter what its children feed
        // in.
        const Vec3 p = go->transform()->localPosition();
        const Vec3 s = go->transform()->localScale();
        const float r = go->transform()->localRotation();
        f.Value(p.x);
        f.Value(p.y);
        f.Value(p.z);
        f.Value(s.x);
        f.Value(s.y);
        f.Value(r);
        return false;
    });
}
using nlohmann::json;

// A number that JSON can hold: NaN and infinities would make the file unreadable.
json Number(float v) { return std::isfinite(v) ? json(v) : json(nullptr); }
// Here an empty string means there is nothing to report, so it becomes null instead of "".
json TextOrNull(const std::string& s) { return s.empty() ? json(nullptr) : json(s); }

// The first live component of type T in the scene, one on an active object before the rest.
template <class T> const T* FindInScene(const Scene* scene) {
    // Fallback for when no active object has a T. Only the first such match is kept, while the
    // walk goes on; a match on an active object ends the walk at once.
    const T* inactive = nullptr;
    const T* found = nullptr;
    if (!scene) return nullptr;
    scene->ForEachObject([&](GameObject* go) {
        if (go->destroyPending()) return false;
        for (const auto& c : go->components()) {
            // dynamic_cast lets T be an interface that a component implements beside its component
            // base, not only a component class.
            const T* t = c->destroyPending() ? nullptr : dynamic_cast<const T*>(c.get());
            if (!t) continue;
            if (go->activeInHierarchy()) {
                found = t;
                return true;
            }
            if (!inactive) inactive = t;
        }
        return false;
    });
    return found ? found : inactive;
}

json CameraSection() {
    const Camera* camera = Camera::main();
    // Returning nullptr from a section helper builds a JSON null, not a pointer.
    if (!camera) return nullptr;
    const Vec2 c = camera->center();
    return {{"x", Number(c.x)}, {"y", Number(c.y)}, {"halfHeight", Number(camera->orthographicSize)}};
}

// Lists Monster components on active and inactive objects alike, passing over those that wait to
// be destroyed. A scene without monsters gives an empty array; only a missing scene gives null.
json EnemiesSection(const Scene* scene) {
    if (!scene) return nullptr;
    json list = json::array();
    scene->ForEachObject([&](GameObject* go) {
        if (go->destroyPending()) return false;
        for (const auto& c : go->components()) {
            const auto* m = c->destroyPending() ? nullptr : dynamic_cast<const Monster*>(c.get());
            if (!m) continue;
            const Vec3 p = go->transform()->position();
            // Hidden is tested first, so IsAwake is asked only of a monster that is enabled and
            // active; a disabled one reads "hidden" whatever IsAwake would say.
            const char* activity = !m->isActiveAndEnabled() ? "hidden" : m->IsAwake() ? "active" : "asleep";
            list.push_back({{"kind", m->KindName()}, {"name", go->name()}, {"x", Number(p.x)}, {"y", Number(p.y)},
                            {"hp", Number(m->currentHP)}, {"maxHp", Number(m->maxHP)}, {"state", m->StateName()},
                            {"activity", activity}});
        }
        return false;
    });
    return list;
}

json BossSection(const Scene* scene) {
    const BossReport* boss = FindInScene<BossReport>(scene);
    if (!boss) return nullptr;
    // One call supplies the whole section, so its fields describe the same moment.
    const BossReport::Status s = boss->ReportBoss();
    return {{"kind", s.kind}, {"state", s.state}, {"hp", Number(s.hp)}, {"maxHp", Number(s.maxHp)},
            {"specialCountdown", Number(s.specialCountdown)}, {"lastSpecial", TextOrNull(s.lastSpecial)}};
}

json MapSection(const Scene* scene) {
    const LevelMapReport* map = FindInScene<LevelMapReport>(scene);
    if (!map) return nullptr;
    const LevelMapReport::Status s = map->ReportMap();
    // Starts as an object so that a map without buttons gives {} rather than null. Buttons are
    // keyed by name: if two share one, the later state replaces the earlier.
    json buttons = json::object();
    for (const LevelMapReport::Button& b : s.buttons) buttons[b.name] = LevelMapReport::StateName(b.state);
    return {{"buttons", buttons}, {"ring", TextOrNull(s.ringOn)}};
}

json EndlessSection(const Scene* scene) {
    const EndlessReport* endless = FindInScene<EndlessReport>(scene);
    if (!endless) return nullptr;
    const EndlessReport::Status s = endless->ReportEndless();
    // The best score comes from the preferences in use, while SaveSection reads the file, so the
    // two can differ until the preferences are saved.
    return {{"phase", s.phase}, {"placed", s.placed}, {"currentMaxX", Number(s.currentMaxX)},
            {"bestScore", PlayerPrefs::GetInt("BestScoreEndless")}};
}

json SettingsSection() {
    json s;
    s["language"] = Setting::isIran ? "fa" : "en";
    // Without a sound service the four sound fields are null, which a reader can tell apart from a
    // setting that is off.
    const SoundManager* sound = SoundManager::IsActive() ? SoundManager::Instance() : nullptr;
    s["music"] = sound ? json(sound->isMusicEnabled) : json(nullptr);
    s["soundFx"] = sound ? json(sound->isSoundEnabled) : json(nullptr);
    s["musicVolume"] = sound ? Number(sound->musicVolume) : json(nullptr);
    s["soundVolume"] = sound ? Number(sound->soundVolume) : json(nullptr);
    s["responsiveControls"] = GameSettings::ResponsiveControls();
    s["combatWeight"] = CombatWeight::enabled;
    return s;
}

// What the save file on disk holds now, stored values as they are (null when a key is absent).
json SaveSection() {
    const std::string& path = PlayerPrefs::Store().Path();
    // Preferences without a path have no file to read back.
    if (path.empty()) return nullptr;
    std::map<std::string, int32_t> values;
    std::string why;
    const Prefs::ReadBackResult read = Prefs::ReadBack(path, values, why);
    if (read == Prefs::ReadBackResult::Missing) return nullptr;
    // A damaged file gives an object holding only "error", so a reader must look for that key
    // before using the others. A missing file gives null instead.
    if (read == Prefs::ReadBackResult::Damaged) return {{"error", why}};
    // Keeps an absent key apart from a stored zero: the first gives null, the second 0.
    const auto stored = [&](const std::string& key) {
        const auto it = values.find(key);
        return it == values.end() ? json(nullptr) : json(it->second);
    };
    json skins = json::array();
    const std::string prefix = "Skins.";
    // A key "Skins.X" with a value above zero is listed as "X"; with zero it is left out. The map
    // is sorted by key, so the list has the same order on each run.
    for (const auto& [key, value] : values)
        if (key.compare(0, prefix.size(), prefix) == 0 && value > 0) skins.push_back(key.substr(prefix.size()));
    return {{"versionCode", stored("VersionCode")},
            {"lastedLevel", stored("LastestLevel")},
            {"coins", stored(Constants::Coin)},
            {"skin", stored("PlayerCharacter")},
            {"skinsUnlocked", skins},
            {"hpUpgrade", stored(Constants::HPUpgrade)},
            {"energyUpgrade", stored(Constants::EnergyUpgrade)},
            {"bestScoreEndless", stored("BestScoreEndless")},
            {"tutorial", stored("Tutorial")}};
}
}  // namespace

// Null both when no object carries the player tag and when the tagged object has no motor, so
// callers must test the result.
const PlatformerMotor2D* RunReport::HeroMotor() {
    GameObject* hero = GameObject::FindWithTag(Constants::PlayerTag);
    return hero ? hero->GetComponent<PlatformerMotor2D>() : nullptr;
}

// The digest depends on which values are fed and in what order. Adding, removing or moving one
// changes the result for the same state, so digests from before and after such a change cannot be
// compared.
uint64_t RunReport::StateHash(Engine& engine) {
    Fnv1a f;
    f.Value(Time::frameCount());
    f.Value(Random::StateHash());
    HashScene(f, engine.scenes().GetActiveScene());
    HashScene(f, engine.scenes().persistentScene());
    if (const PlatformerMotor2D* motor = HeroMotor()) f.Value(motor->StateHash());
    return f.h;
}

nlohmann::json RunReport::Build(Engine& engine) {
    json r;
    r["version"] = kVersion;
    const Scene* scene = engine.scenes().GetActiveScene();
    r["scene"] = scene ? json(scene->name()) : json(nullptr);
    r["frame"] = Time::frameCount();
    r["hero"] = nullptr;
    if (const PlatformerMotor2D* motor = HeroMotor()) {
        const Vec3 p = motor->transform()->position();
        json hero;
        hero["x"] = p.x;
        hero["y"] = p.y;
        const Vec2 v = motor->velocity();
        hero["vx"] = Number(v.x);
        hero["vy"] = Number(v.y);
        hero["state"] = MotorStateName(motor->motorState());
        const PlayerHPController* hp = motor->GetComponent<PlayerHPController>();
        hero["hp"] = hp ? json(hp->currentHP) : json(nullptr);
        hero["maxHp"] = hp ? json(hp->maxHP) : json(nullptr);
        hero["energy"] = hp ? json(hp->currentEnergy) : json(nullptr);
        hero["maxEnergy"] = hp ? json(hp->maxEnergy) : json(nullptr);
        r["hero"] = hero;
    }
    // Singletons are read only when they exist: a report never creates game objects.
    const GameManager* game = GameManager::IsActive() ? GameManager::Instance() : nullptr;
    const CoinManager* coins = CoinManager::IsActive() ? CoinManager::Instance() : nullptr;
    json c;
    c["balance"] = coins ? json(coins->currentCoin) : json(nullptr);
    c["earned"] = game ? json(game->currentCoinEarn) : json(nullptr);
    // Null only when both services are missing. With just one of them the object is kept and the
    // other's field inside it is null.
    r["coins"] = coins || game ? c : json(nullptr);
    r["score"] = game ? json(game->currentScore) : json(nullptr);
    r["isGameOver"] = game ? json(game->isGameOver) : json(nullptr);
    r["isGamePause"] = game ? json(game->isGamePause) : json(nullptr);
    r["popups"] = Popup::OpenPopupNames();
    if (UserData::IsActive()) {
        const UserData* data = UserData::Instance();
        r["level"] = {{"currentLevel", data->currentLevel}, {"lastedLevel", data->lastedLevel}};
    } else {
        r["level"] = nullptr;
    }
    // Version 2.
    r["camera"] = CameraSection();
    r["enemies"] = EnemiesSection(scene);
    r["boss"] = BossSection(scene);
    r["map"] = MapSection(scene);
    r["endless"] = EndlessSection(scene);
    r["buttons"] = UiSystem::ClickableNames();
    r["settings"] = SettingsSection();
    r["save"] = SaveSection();
    // Sixteen hex digits for 64 bits plus the terminator. The digest is text because many JSON
    // readers hold numbers as doubles, which lose exactness above 2^53. Leading zeros keep the
    // width fixed: 0x1f becomes 000000000000001f.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(StateHash(engine)));
    r["stateHash"] = hash;
    return r;
}

bool RunReport::Write(const std::string& path, const nlohmann::json& report, std::string& error) {
    // Binary mode keeps "\n" a single byte on Windows too, and trunc drops an earlier report at
    // the same path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = path + ": cannot write the report: " + std::strerror(errno);
        return false;
    }
    // dump throws on text that is not valid UTF-8, so strings put into the report must be UTF-8.
    out << report.dump(2) << "\n";
    // Closing pushes out what is still buffered, so a full disk may show up only here. The stream
    // is therefore tested after the close, not before it.
    out.close();
    if (!out) {
        error = path + ": writing the report failed";
        return false;
    }
    return true;
}
