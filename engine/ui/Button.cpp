/*
 * Keeps each named binding twice: as a closure that click() runs, and as a record that
 * checkConnections() can inspect. Both hold a weak lifetime token beside the raw pointer and test
 * it before using the pointer.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Wiring.h"

namespace engine {

void Button::bind(Component& target, std::string method) {
  auto alive = target.lifetime();
  Component* t = &target;
  // The name is copied here because the next statement moves it away.
  bindings_.push_back({alive, t, method});
  listeners_.push_back([alive, t, method = std::move(method)] {
    if (alive.expired())
      return;
    if (!t->hasMethod(method))
      throw std::logic_error(t->gameObject().path() + " (" + typeName(*t) + ") has no method '" +
                             method + "' for a button");
    t->callMethod(method);
  });
}

bool Button::click() {
  if (!interactable || !isActiveAndEnabled())
    return false;
  auto listeners = listeners_;  // a listener may rebind the button
  // A listener may destroy the button itself, so the loop uses only locals and stops once the
  // token expires.
  auto alive = lifetime();
  for (auto& listener : listeners) {
    if (alive.expired())
      break;
    listener();
  }
  return true;
}

void Button::checkConnections(WiringReport& report) const {
  if (listeners_.empty())
    report.fault(*this, "button is bound to nothing");
  for (auto& binding : bindings_) {
    if (binding.alive.expired()) {
      report.fault(*this, "button is bound to '" + binding.method + "' of a destroyed component");
      // The target pointer must not be followed after its component is gone.
      continue;
    }
    if (!binding.target->hasMethod(binding.method))
      report.fault(*this, "button is bound to '" + binding.method + "', which " +
                              binding.target->gameObject().path() + " (" +
                              typeName(*binding.target) + ") does not have");
  }
}

}  // namespace engine
