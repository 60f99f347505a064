#pragma once
// A pressable widget. Click listeners are functions, or methods of a component by name (the scene
// wiring). A click does nothing while the button is not interactable or not active. The scene
// check reports a button with no listener and a binding to a method its target does not have.
#include <functional>
#include <memory>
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
  void removeAllListeners() {
    listeners_.clear();
    bindings_.clear();
  }
  std::size_t listenerCount() const { return listeners_.size(); }
  // Presses the button as a tap would; returns whether it reacted.
  bool click();

  void checkConnections(WiringReport& report) const override;

 private:
  struct Binding {
    std::weak_ptr<void> alive;
    Component* target;
    std::string method;
  };
  std::vector<std::function<void()>> listeners_;
  std::vector<Binding> bindings_;
};

}  // namespace engine
