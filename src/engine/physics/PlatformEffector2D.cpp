/*
 * Normalizes the transformed local +y, so callers get a direction without scale.
 */
#include "engine/physics/PlatformEffector2D.hpp"

#include "engine/core/GameObject.hpp"

Vec2 PlatformEffector2D::up() const { return transform()->TransformDirection({0, 1}).Normalized(); }
