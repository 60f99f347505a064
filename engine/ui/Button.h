#pragma once
// A pressable widget. Click listeners are functions, or methods of a component by name (the scene
// wiring). A click does nothing while the button is not interactable or not active.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Button : public Component {
 public:
  bool interactable = true;

  void onClick(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  // Binds a click to `method` of `target`, looked up by name when the click happens.
  void bind(Component& target, std::string method);
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  // Presses the button as a tap would; returns whether it reacted.
  bool click();

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
