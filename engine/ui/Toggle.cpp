/*
 * Flips a switch and calls its listeners only when the state really changes.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::setIsOn(bool on) {
  if (isOn_ == on)
    return;
  isOn_ = on;
  // A copy, so that a listener may add another while the loop runs.
  auto listeners = listeners_;
  for (auto& l : listeners)
    l(on);
}

bool Toggle::click() {
  if (!interactable || !isActiveAndEnabled())
    return false;
  setIsOn(!isOn_);
  return true;
}

}  // namespace engine
