#include "app/RunReport.hpp"

#include <cstring>
#include <fstream>

#include "core/GameManager.hpp"
#include "core/UserData.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "ui/Popup.hpp"
#include "world/CoinManager.hpp"
#include "core/Constants.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "player/PlayerHPController.hpp"

namespace {
struct Fnv1a {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    template <class T> void Value(const T& v) { Bytes(&v, sizeof v); }
    void Text(const std::string& s) {
        Bytes(s.data(), s.size());
        Value(uint8_t(0));
    }
};

void HashScene(Fnv1a& f, const Scene* scene) {
    if (!scene) return;
    f.Text(scene->name());
    scene->ForEachObject([&](GameObject* go) {
        f.Text(go->name());
        f.Value(uint8_t(go->activeSelf()));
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
// The hero's motor, when the scene has a hero.
const PlatformerMotor2D* HeroMotor() {
    GameObject* hero = GameObject::FindWithTag(Constants::PlayerTag);
    return hero ? hero->GetComponent<PlatformerMotor2D>() : nullptr;
}
}  // namespace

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
    using nlohmann::json;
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
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(StateHash(engine)));
    r["stateHash"] = hash;
    return r;
}

bool RunReport::Write(const std::string& path, const nlohmann::json& report, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = path + ": cannot write the report: " + std::strerror(errno);
        return false;
    }
    out << report.dump(2) << "\n";
    out.close();
    if (!out) {
        error = path + ": writing the report failed";
        return false;
    }
    return true;
}
