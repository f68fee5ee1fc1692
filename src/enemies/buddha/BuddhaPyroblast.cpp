/*
 * Hands a spent blast to the pool under its own component type.
 */
#include "enemies/buddha/BuddhaPyroblast.hpp"

#include "core/ObjectPool.hpp"

void BuddhaPyroblast::ReturnToPool() {
    if (ObjectPool* pool = ObjectPool::Instance()) pool->RemoveObject<BuddhaPyroblast>(gameObject());
}
