/*
 * Keeps a registry of scene builders and swaps the active scene for a newly built one. A load
 * request becomes the single pending load, which Advance carries out, either at once or at the end
 * of a frame. An asynchronous load first climbs to its ready progress over several Advance calls
 * and may then wait for permission to activate.
 */
#include "engine/core/SceneManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace {
// Frames an asynchronous load takes to reach 0.9 (it waits there while activation is held).
constexpr float kAsyncProgressPerFrame = 0.45f;
// Two steps of 0.45 reach this value, so with activation allowed the third Advance performs the
// load.
constexpr float kAsyncReadyProgress = 0.9f;
}  // namespace

int SceneManager::Register(const std::string& name, Builder builder) {
    if (HasScene(name)) {
        Log::Error("scene '%s' is registered twice", name.c_str());
        return BuildIndexOf(name);
    }
    registry_.push_back(Entry{name, std::move(builder)});
    return static_cast<int>(registry_.size()) - 1;
}

bool SceneManager::HasScene(const std::string& name) const { return BuildIndexOf(name) >= 0; }

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < registry_.size(); ++i)
        if (registry_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& SceneManager::NameOf(int buildIndex) const {
    // A static string, so the returned reference stays valid for an index out of range too.
    static const std::string none;
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return none;
    return registry_[static_cast<size_t>(buildIndex)].name;
}

Scene* SceneManager::TargetScene() {
    if (building_) return building_;
    // Objects made before the first load still need an owner, so a placeholder scene with build
    // index -1 is created for them.
    if (!active_) active_ = std::make_unique<Scene>("Untitled", -1);
    return active_.get();
}

bool SceneManager::LoadScene(const std::string& name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("no scene named '%s'", name.c_str());
        return false;
    }
    return Enqueue(index, nullptr);
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("no scene with build index %d", buildIndex);
        return false;
    }
    return Enqueue(buildIndex, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("no scene named '%s'", name.c_str());
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    Enqueue(index, op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("no scene with build index %d", buildIndex);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    Enqueue(buildIndex, op);
    return op;
}

bool SceneManager::Enqueue(int buildIndex, std::shared_ptr<AsyncOperation> op) {
    if (pending_) Log::Warning("scene load of '%s' replaces the pending load of '%s'", NameOf(buildIndex).c_str(), NameOf(pending_->buildIndex).c_str());
    // A replaced asynchronous load's operation is no longer advanced from here on.
    pending_ = PendingLoad{buildIndex, std::move(op)};
    // Outside a frame a synchronous load finishes before LoadScene returns. An asynchronous one
    // waits for the engine's Advance calls even then.
    if (!inFrame_ && !pending_->op) Advance();
    return true;
}

void SceneManager::Advance() {
    if (!pending_) return;
    if (pending_->op) {
        AsyncOperation& op = *pending_->op;
        if (op.progress < kAsyncReadyProgress) {
            op.progress = std::min(kAsyncReadyProgress, op.progress + kAsyncProgressPerFrame);
            return;
        }
        if (!op.allowSceneActivation) return;
    }
    // Taken out of pending_ before loading, so that a request queued while the scene is being
    // built is kept for a later Advance instead of being wiped by the reset.
    PendingLoad load = std::move(*pending_);
    pending_.reset();
    PerformLoad(load.buildIndex);
    if (load.op) {
        load.op->progress = 1.f;
        load.op->isDone = true;
    }
}

void SceneManager::PerformLoad(int buildIndex) {
    Engine* engine = Engine::Current();
    if (active_) {
        // The engine unloads the old scene while it still exists; only then is it freed, before
        // the new one is made.
        engine->UnloadScene(*active_);
        active_.reset();
    }
    const Entry& entry = registry_[static_cast<size_t>(buildIndex)];
    active_ = std::make_unique<Scene>(entry.name, buildIndex);
    building_ = active_.get();
    engine->BeginBatch();
    entry.builder(*active_);
    building_ = nullptr;
    engine->EndBatch();
    // Set after the batch has ended, so isLoaded() is still false while the builder and EndBatch
    // run, and true by the time SceneBuilt is called.
    active_->loaded_ = true;
    ++loadCount_;
    engine->SceneBuilt(*active_);
}
