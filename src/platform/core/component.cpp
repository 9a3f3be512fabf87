// Component: the delegations to the scheduler and the scene manager.
#include "platform/core/object.h"

#include "platform/core/scene_manager.h"
#include "platform/core/scheduler.h"
#include "platform/core/task.h"
#include "platform/engine.h"

namespace mv {

Component::~Component() {
    // Normally the scene manager has already let go (Destroy, scene load, shutdown); this
    // covers an object that was dropped without passing through it.
    if (registered_ && owner_) owner_->engine().scenes().Unregister(*this);
}

Transform& Component::transform() const { return owner_->transform; }

Engine& Component::engine() const { return owner_->engine(); }

bool Component::isActiveAndEnabled() const { return enabled && owner_ && owner_->activeInHierarchy(); }

void Component::Invoke(const std::string& name, float seconds, std::function<void()> call) {
    engine().scheduler().Invoke(*this, name, seconds, -1.0f, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float seconds, float every, std::function<void()> call) {
    engine().scheduler().Invoke(*this, name, seconds, every, std::move(call));
}

void Component::CancelInvoke(const std::string& name) { engine().scheduler().CancelInvoke(*this, name); }

void Component::CancelInvoke() { engine().scheduler().CancelInvokes(*this); }

bool Component::IsInvoking(const std::string& name) const { return engine().scheduler().IsInvoking(*this, name); }

void Component::StartTask(Task task) { engine().scheduler().StartTask(*this, std::move(task)); }

void Component::StopAllTasks() { engine().scheduler().StopTasks(*this); }

}  // namespace mv
