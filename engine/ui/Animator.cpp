#include "engine/ui/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Animator::Animator(AnimatorController controller)
    : controller_(std::move(controller)), state_(controller_.defaultState) {}

void Animator::SetInteger(const std::string& name, int value) {
  ints_[name] = value;
  evaluate();
}

int Animator::GetInteger(const std::string& name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

void Animator::SetTrigger(const std::string& name) {
  triggers_.insert(name);
  evaluate();
}

void Animator::ResetTrigger(const std::string& name) {
  triggers_.erase(name);
}

void Animator::Play(const std::string& state) {
  state_ = state;
  enteredAt_ = gameObject().world().time();
}

double Animator::timeInState() const {
  return gameObject().world().time() - enteredAt_;
}

void Animator::OnEnable() {
  // Like the phone's animators, a re-enabled one starts over from its default state.
  state_ = controller_.defaultState;
  enteredAt_ = gameObject().world().time();
  evaluate();
}

void Animator::Update() {
  evaluate();
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
  if (!t.from.empty() && t.from != state_)
    return false;
  if (t.to == state_ && t.from.empty())
    return false;  // an any-state transition into itself
  if (!t.trigger.empty() && !triggers_.count(t.trigger))
    return false;
  if (t.afterSeconds > 0 && timeInState() < t.afterSeconds)
    return false;
  for (auto& c : t.conditions) {
    int v = GetInteger(c.parameter);
    switch (c.op) {
      case AnimatorCondition::Op::Equals:
        if (v != c.value)
          return false;
        break;
      case AnimatorCondition::Op::NotEqual:
        if (v == c.value)
          return false;
        break;
      case AnimatorCondition::Op::Greater:
        if (v <= c.value)
          return false;
        break;
      case AnimatorCondition::Op::Less:
        if (v >= c.value)
          return false;
        break;
    }
  }
  return true;
}

void Animator::evaluate() {
  // Follows at most one transition per state, so a cycle of instant transitions cannot spin.
  for (std::size_t hops = 0; hops <= controller_.transitions.size(); ++hops) {
    const AnimatorTransition* taken = nullptr;
    for (auto& t : controller_.transitions)
      if (conditionsHold(t)) {
        taken = &t;
        break;
      }
    if (!taken)
      return;
    if (!taken->trigger.empty())
      triggers_.erase(taken->trigger);
    state_ = taken->to;
    enteredAt_ = gameObject().world().time();
    if (taken->afterSeconds > 0)
      return;
  }
}

}  // namespace engine
