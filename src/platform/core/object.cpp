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

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->transform.parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::SetActive(bool active) { active_ = active; }

GameObject& GameObject::CreateChild(const std::string& childName) {
    return engine_.scenes().CreateObject(childName, this);
}

void GameObject::Attach(std::shared_ptr<Component> c) {
    c->owner_ = this;
    components_.push_back(c);
    engine_.scenes().Register(*c);
}

}  // namespace mv
