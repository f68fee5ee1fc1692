/*
 * Names the physics layers and restricts Pickups to meeting Player.
 */
#include "world/Layers.hpp"

#include "engine/physics/Physics2D.hpp"

void Layers::Register() {
    Physics2D::SetLayerName(Default, "Default");
    Physics2D::SetLayerName(Terrain, "Terrain");
    Physics2D::SetLayerName(MovingPlatform, "MovingPlatform");
    Physics2D::SetLayerName(Player, "Player");
    Physics2D::SetLayerName(Areas, "Areas");
    SetUpPickups();
}

void Layers::SetUpPickups() {
    Physics2D::SetLayerName(Pickups, "Pickups");
    for (int layer = 0; layer < Physics2D::kLayerCount; ++layer)
        Physics2D::IgnoreLayerCollision(Pickups, layer, layer != Player);
}
