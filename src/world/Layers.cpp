#include "world/Layers.hpp"

#include "engine/physics/Physics2D.hpp"

void Layers::Register() {
    Physics2D::SetLayerName(Default, "Default");
    Physics2D::SetLayerName(Terrain, "Terrain");
    Physics2D::SetLayerName(MovingPlatform, "MovingPlatform");
    Physics2D::SetLayerName(Player, "Player");
    Physics2D::SetLayerName(Areas, "Areas");
}
