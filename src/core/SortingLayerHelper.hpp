#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class Renderable;

// Puts the renderer on the same object into a named sorting layer and order whenever its
// values are validated (builders call OnValidate after setting them).
class SortingLayerHelper : public Component {
public:
    void OnValidate() override;

    Ref<Renderable> _renderer;
    std::string layerID = "Default";
    int orderID = 0;
};
