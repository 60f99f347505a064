#pragma once
// The scene check: every required link of every component in a subtree is set, and every button is bound to something that exists. Scenes and prefabs are
// checked when they are built, so a connection nobody made stops the build with the paths named
// instead of turning into a silent no-op at play time.
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Collects what a component finds wrong with its own connections.
class WiringReport {
 public:
  // `what` is said of `component`, whose object path and type open the line.
  void fault(const Component& component, const std::string& what);
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  std::vector<std::string> faults_;
};

class WiringError : public std::logic_error {
 public:
  explicit WiringError(const std::vector<std::string>& faults);
  std::vector<std::string> faults;
};

// Every fault of the subtree at `root`, inactive objects included.
std::vector<std::string> checkWiring(const GameObject& root);
// Throws WiringError when checkWiring finds anything.
void requireWiring(const GameObject& root);

// A readable name of a component's type, for reports.
std::string typeName(const Component& component);

}  // namespace engine
