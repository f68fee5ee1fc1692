#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"

// Progress of an asynchronous scene load. Activation can be held back: the load then waits at
// progress 0.9 until allowSceneActivation becomes true.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

// Registered scene builders by name and build index; loads replace every scene but the
// persistent one.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Registers a builder; the build index is the registration order (0 first).
    int Register(const std::string& name, Builder builder);
    bool HasScene(const std::string& name) const;
    int BuildIndexOf(const std::string& name) const;  // -1 when unknown
    const std::string& NameOf(int buildIndex) const;
    int sceneCountInBuildSettings() const { return static_cast<int>(registry_.size()); }

    // Loads at the end of the current frame (at once when no frame is running).
    // Unknown names or indices log one error and return false.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    Scene* GetActiveScene() const { return active_.get(); }
    Scene* persistentScene() const { return persistent_.get(); }
    // Scene that new objects go to (the one being built, else the active one).
    Scene* TargetScene();
    bool isLoading() const { return static_cast<bool>(pending_); }
    int loadCount() const { return loadCount_; }

private:
    friend class Engine;
    struct Entry {
        std::string name;
        Builder builder;
    };
    struct PendingLoad {
        int buildIndex = -1;
        std::shared_ptr<AsyncOperation> op;  // null for a synchronous load
    };
    bool Enqueue(int buildIndex, std::shared_ptr<AsyncOperation> op);
    // Called by the engine at the end of each frame.
    void Advance();
    void PerformLoad(int buildIndex);

    std::vector<Entry> registry_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;
    std::optional<PendingLoad> pending_;
    bool inFrame_ = false;
    int loadCount_ = 0;
};
