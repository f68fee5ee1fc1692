#pragma once
#include <functional>
#include <string>

class GameObject;

// A template: a named factory that fills a fresh root object with components and children.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
    bool valid() const { return !name.empty() && static_cast<bool>(build); }
};
