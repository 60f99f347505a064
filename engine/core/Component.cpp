/*
 * Connects a component to its object and to the world's scheduler, which keeps delayed calls and
 * tasks under the component's address. Everything that goes through world() needs an attached
 * GameObject, so it cannot be used in a constructor. Delayed calls are stored by name and
 * callMethod looks the name up when asked.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() {
  // A component that was never attached has no scheduler to clear. For the others, entries left
  // behind would refer to a dead owner.
  if (gameObject_) {
    auto& scheduler = gameObject_->world().scheduler();
    scheduler.stopTasks(this);
    scheduler.cancelInvokes(this);
  }
}

World& Component::world() const {
  return gameObject_->world();
}

void Component::setEnabled(bool enabled) {
  // Setting the same value again must not reach syncComponent.
  if (enabled_ == enabled)
    return;
  enabled_ = enabled;
  if (gameObject_ && !destroyed_)
    gameObject_->syncComponent(*this, gameObject_->activeInHierarchy());
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::registerMethod(const std::string& name, std::function<void()> method) {
  // Registering a name again replaces the earlier method.
  methods_[name] = std::move(method);
}

bool Component::callMethod(const std::string& name) {
  auto it = methods_.find(name);
  if (it == methods_.end() || destroyed_)
    return false;
  auto method = it->second;  // the method may re-register itself
  method();
  return true;
}

void Component::Invoke(const std::string& name, double delay) {
  world().scheduler().invoke(this, name, delay);
}

void Component::InvokeRepeating(const std::string& name, double first, double every) {
  // A period of zero or less is passed on as -1, so 0 and -5 act alike.
  world().scheduler().invoke(this, name, first, every > 0 ? every : -1);
}

void Component::CancelInvoke() {
  world().scheduler().cancelInvokes(this);
}
void Component::CancelInvoke(const std::string& name) {
  world().scheduler().cancelInvoke(this, name);
}
bool Component::IsInvoking() const {
  return world().scheduler().isInvoking(this);
}
bool Component::IsInvoking(const std::string& name) const {
  return world().scheduler().isInvoking(this, name);
}

std::uint64_t Component::StartCoroutine(Task<void> task) {
  // A refused task is destroyed on return without having run a line, as tasks start suspended.
  if (destroyed_ || !gameObject_->activeInHierarchy())
    return 0;
  return world().scheduler().start(this, std::move(task));
}

void Component::StopCoroutine(std::uint64_t taskId) {
  world().scheduler().stop(taskId);
}
void Component::StopAllCoroutines() {
  world().scheduler().stopTasks(this);
}

}  // namespace engine
