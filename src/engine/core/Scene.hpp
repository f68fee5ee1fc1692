#pragma once
#include <memory>
#include <string>
#include <vector>

class GameObject;

// A loaded scene: owns its objects in creation order.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }

    // Root objects in creation order (fills `out`, which is cleared first).
    void GetRootGameObjects(std::vector<GameObject*>& out) const;
    size_t objectCount() const { return liveCount_; }
    // Moves `root` and all its descendants into `target`.
    static void MoveSubtree(GameObject* root, Scene* target);

    template <class Fn> bool ForEachObject(Fn&& fn) const {
        for (size_t i = 0; i < objects_.size(); ++i)
            if (objects_[i] && fn(objects_[i].get())) return true;
        return false;
    }

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;
    friend class Transform;
    friend class PrefabReserve;
    void Add(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Remove(GameObject* object);
    void Compact();
    // Objects waiting in a reserve leave the list (kept alive here) and come back at its end.
    void Park(GameObject* object);
    void Unpark(GameObject* object);
    GameObject* AnyParked() const { return parked_.empty() ? nullptr : parked_.front().get(); }

    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;  // null entries are tombstones until Compact
    size_t liveCount_ = 0;
    std::vector<std::unique_ptr<GameObject>> parked_;
    bool hasTombstones_ = false;
};
