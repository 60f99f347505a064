#pragma once
// A small state machine standing in for an animation controller: named states, integer
// parameters and triggers, and transitions on conditions or after time in a state. The front end
// draws the current state as a visible effect; feature code sets parameters and reads the state.
// Animation events call a component's method by name at a moment of a state (the end of a
// bubble's show, say); they run on game time whether anything is drawn or not.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct AnimatorCondition {
  enum class Op { Equals, NotEqual, Greater, Less };
  std::string parameter;
  Op op = Op::Equals;
  int value = 0;
};

struct AnimatorTransition {
  std::string from;  // "" from any state
  std::string to;
  std::string trigger;  // "" needs none
  std::vector<AnimatorCondition> conditions;
  double afterSeconds = 0;  // > 0: only once this long in `from`
};

struct AnimatorController {
  std::string defaultState;
  std::vector<std::string> states;
  std::vector<AnimatorTransition> transitions;
};

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(AnimatorController controller);

  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  // Jumps to a state directly.
  void Play(const std::string& state);

  const std::string& currentStateName() const { return state_; }
  bool isInState(const std::string& state) const { return state_ == state; }
  double timeInState() const;

  // Calls `method` of `target` once each time this animator has been `atSeconds` in `state`,
  // before any transition can leave it. The scene check reports a target that lacks the method
  // and a state the controller does not have.
  void bindEvent(std::string state, double atSeconds, Component& target, std::string method);

  void OnEnable() override;
  void Update() override;
  void checkConnections(WiringReport& report) const override;

 private:
  struct Event {
    std::string state;
    double atSeconds;
    std::weak_ptr<void> alive;
    Component* target;
    std::string method;
    std::uint64_t firedInEntry = 0;
  };

  void evaluate();
  void enter(const std::string& state);
  // Runs the events now due in the current state; false when one of them destroyed this.
  bool fireDueEvents();
  bool conditionsHold(const AnimatorTransition& t) const;

  AnimatorController controller_;
  std::map<std::string, int> ints_;
  std::set<std::string> triggers_;
  std::string state_;
  double enteredAt_ = 0;
  std::uint64_t entry_ = 1;  // counts entries into states, so an event fires once per entry
  std::vector<Event> events_;
};

}  // namespace engine
