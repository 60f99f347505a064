#include "engine/ui/Button.h"

namespace engine {

void Button::bind(Component& target, std::string method) {
  auto alive = target.lifetime();
  Component* t = &target;
  listeners_.push_back([alive, t, method = std::move(method)] {
    if (!alive.expired())
      t->callMethod(method);
  });
}

bool Button::click() {
  if (!interactable || !isActiveAndEnabled())
    return false;
  auto listeners = listeners_;  // a listener may rebind the button
  auto alive = lifetime();
  for (auto& listener : listeners) {
    if (alive.expired())
      break;
    listener();
  }
  return true;
}

}  // namespace engine
