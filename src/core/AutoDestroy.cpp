/*
 * Uses timeDestroy itself as the countdown, so the field holds the seconds left; a starting value
 * of zero or less destroys the object on the first update.
 */
#include "core/AutoDestroy.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

void AutoDestroy::Update() {
    timeDestroy -= Time::deltaTime();
    if (timeDestroy <= 0.f) Destroy(gameObject());
}
