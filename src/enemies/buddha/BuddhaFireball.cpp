/*
 * Hands a spent fireball to the pool under its own component type.
 */
#include "enemies/buddha/BuddhaFireball.hpp"

#include "core/ObjectPool.hpp"

void BuddhaFireball::ReturnToPool() {
    if (ObjectPool* pool = ObjectPool::Instance()) pool->RemoveObject<BuddhaFireball>(gameObject());
}
