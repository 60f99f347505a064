#pragma once
// A small state machine standing in for an animation controller: named states, integer
// parameters and triggers, and transitions on conditions or after time in a state. The front end
// draws the current state as a visible effect; feature code sets parameters and reads the state.
#include <map>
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

  void OnEnable() override;
  void Update() override;

 private:
  void evaluate();
  bool conditionsHold(const AnimatorTransition& t) const;

  AnimatorController controller_;
  std::map<std::string, int> ints_;
  std::set<std::string> triggers_;
  std::string state_;
  double enteredAt_ = 0;
};

}  // namespace engine
