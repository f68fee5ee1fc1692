/*
 * Owns a scene's objects in a creation-ordered list and moves them in and out of it. Taking an
 * object out leaves a null slot, so the sceneIndex_ of the others holds until Compact closes the
 * gaps and renumbers. Parked objects sit in a second list, outside liveCount_, and rejoin at the
 * end of the first.
 */
#include "engine/core/Scene.hpp"

#include "engine/core/GameObject.hpp"

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    out.clear();
    for (const auto& o : objects_)
        if (o && !o->transform()->parent()) out.push_back(o.get());
}

void Scene::Add(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    ++liveCount_;
}

std::unique_ptr<GameObject> Scene::Remove(GameObject* object) {
    // A parked object's sceneIndex_ still names the slot it left, so it is found by pointer.
    // Parking already lowered liveCount_.
    if (object->parked_) {
        for (size_t i = 0; i < parked_.size(); ++i) {
            if (parked_[i].get() != object) continue;
            std::unique_ptr<GameObject> owned = std::move(parked_[i]);
            parked_.erase(parked_.begin() + std::ptrdiff_t(i));
            object->parked_ = false;
            object->scene_ = nullptr;
            return owned;
        }
    }
    std::unique_ptr<GameObject> owned = std::move(objects_[object->sceneIndex_]);
    hasTombstones_ = true;
    --liveCount_;
    object->scene_ = nullptr;
    return owned;
}

void Scene::Park(GameObject* object) {
    if (object->parked_ || object->scene_ != this) return;
    if (parked_.capacity() == parked_.size()) parked_.reserve(parked_.size() * 2 + 16);
    parked_.push_back(std::move(objects_[object->sceneIndex_]));
    hasTombstones_ = true;
    --liveCount_;
    object->parked_ = true;
}

void Scene::Unpark(GameObject* object) {
    if (!object->parked_) return;
    for (size_t i = 0; i < parked_.size(); ++i) {
        if (parked_[i].get() != object) continue;
        std::unique_ptr<GameObject> owned = std::move(parked_[i]);
        parked_.erase(parked_.begin() + std::ptrdiff_t(i));
        object->parked_ = false;
        Add(std::move(owned));
        return;
    }
}

// Slides live objects down in order: slots A, null, C become A, C, and C's index goes from 2 to 1.
void Scene::Compact() {
    if (!hasTombstones_) return;
    size_t w = 0;
    for (size_t r = 0; r < objects_.size(); ++r) {
        if (!objects_[r]) continue;
        if (w != r) objects_[w] = std::move(objects_[r]);
        objects_[w]->sceneIndex_ = w;
        ++w;
    }
    objects_.resize(w);
    hasTombstones_ = false;
}

void Scene::MoveSubtree(GameObject* root, Scene* target) {
    std::vector<GameObject*> subtree{root};
    // The list is also the queue, walked by index because it grows meanwhile. Parents come before
    // their descendants, and target receives them in that order.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform()->children()) subtree.push_back(child->gameObject());
    for (GameObject* member : subtree)
        if (member->scene() != target) target->Add(member->scene()->Remove(member));
}
