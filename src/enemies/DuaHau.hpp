#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class GameObject;

// A decoration with two looks, switched from the scene (a button, say).
class DuaHau : public Component {
public:
    Ref<GameObject> ruotdua, star1, star2, star3, star11, star22, star33;
    bool ispressed = false;

    void Start() override;
    void TuTao();
};
