#pragma once
// An on/off switch that reports changes.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle : public Component {
 public:
  bool interactable = true;

  bool isOn() const { return isOn_; }
  // Sets the state and tells listeners when it changed.
  void setIsOn(bool on);
  // Sets the state without telling anyone (restoring a saved choice).
  void setIsOnWithoutNotify(bool on) { isOn_ = on; }
  void onValueChanged(std::function<void(bool)> l) { listeners_.push_back(std::move(l)); }
  // A tap: flips the state when interactable and active.
  bool click();

 private:
  bool isOn_ = false;
  std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace engine
