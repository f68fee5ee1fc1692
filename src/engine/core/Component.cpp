/*
 * Forwards a component's queries to its owning GameObject, so they work only once it is attached,
 * and routes enabling through that object so the matching callbacks run.
 */
#include "engine/core/Component.hpp"

#include "engine/core/GameObject.hpp"

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }
bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }
void Component::SetEnabled(bool value) { gameObject_->SetComponentEnabled(this, value); }
