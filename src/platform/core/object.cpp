// GameObject: activity, children and components. Lifetime is handled by the scene manager.
#include "platform/core/object.h"

#include "platform/core/scene_manager.h"
#include "platform/engine.h"

namespace mv {

GameObject::GameObject(Engine& engine, std::string name) : name(std::move(name)), engine_(engine) {}

GameObject::~GameObject() {
    // Components go first, while the object they point at is still whole.
    components_.clear();
    transform.children_.clear();
}

void GameObject::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    const GameObject* parent = transform.parent_;
    activeInHierarchy_ = active_ && (!parent || parent->activeInHierarchy_);
    for (auto& child : transform.children_) child->RefreshActive();
}

GameObject& GameObject::CreateChild(const std::string& childName) {
    return engine_.scenes().CreateObject(childName, this);
}

void GameObject::Attach(std::shared_ptr<Component> c) {
    c->owner_ = this;
    components_.push_back(c);
    engine_.scenes().Register(*c);
}

}  // namespace mv
