/*
 * Runs a state machine whose transitions depend on integers, triggers and time spent in a state,
 * and calls component methods at set times within states. Setting a parameter evaluates at once,
 * and Update evaluates again so that timed steps come due. Each pass fires due events before
 * choosing a transition, because an event may itself change the state or parameters. Entering a
 * state restarts its clock and lets its events fire again.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Wiring.h"
#include "engine/core/World.h"

namespace engine {

Animator::Animator(AnimatorController controller)
    : controller_(std::move(controller)), state_(controller_.defaultState) {}

void Animator::SetInteger(const std::string& name, int value) {
  ints_[name] = value;
  evaluate();
}

// A parameter that was never set reads as 0, so conditions on it still have a defined result.
int Animator::GetInteger(const std::string& name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

// The trigger stays set until a transition uses it or ResetTrigger clears it, even if nothing can
// take it now.
void Animator::SetTrigger(const std::string& name) {
  triggers_.insert(name);
  evaluate();
}

void Animator::ResetTrigger(const std::string& name) {
  triggers_.erase(name);
}

void Animator::Play(const std::string& state) {
  enter(state);
}

// The new entry number re-arms events even when the same state is entered again.
void Animator::enter(const std::string& state) {
  state_ = state;
  enteredAt_ = gameObject().world().time();
  ++entry_;
}

void Animator::bindEvent(std::string state, double atSeconds, Component& target,
                         std::string method) {
  // The lifetime token is kept beside the raw pointer so that a destroyed target can be noticed
  // before it is used.
  events_.push_back({std::move(state), atSeconds, target.lifetime(), &target, std::move(method)});
}

// Returns false when a called method destroyed this animator; the caller must then return without
// touching any member.
bool Animator::fireDueEvents() {
  auto alive = lifetime();
  for (std::size_t i = 0; i < events_.size(); ++i) {
    Event& e = events_[i];
    if (e.state != state_ || e.firedInEntry == entry_ || timeInState() < e.atSeconds)
      continue;
    // Marked before the call, because the method may set a parameter and so evaluate again, which
    // would fire the same event twice.
    e.firedInEntry = entry_;
    if (e.alive.expired())
      continue;
    if (!e.target->hasMethod(e.method))
      throw std::logic_error(e.target->gameObject().path() + " (" + typeName(*e.target) +
                             ") has no method '" + e.method + "' for an animation event");
    e.target->callMethod(e.method);
    if (alive.expired())
      return false;
  }
  return true;
}

void Animator::checkConnections(WiringReport& report) const {
  auto& states = controller_.states;
  for (auto& e : events_) {
    // An empty state list skips this check, so any state name is accepted then.
    if (!states.empty() && std::find(states.begin(), states.end(), e.state) == states.end())
      report.fault(*this, "animation event on state '" + e.state + "', which it does not have");
    if (e.alive.expired())
      report.fault(*this, "animation event bound to '" + e.method + "' of a destroyed component");
    else if (!e.target->hasMethod(e.method))
      report.fault(*this, "animation event bound to '" + e.method + "', which " +
                              e.target->gameObject().path() + " (" + typeName(*e.target) +
                              ") does not have");
  }
}

double Animator::timeInState() const {
  return gameObject().world().time() - enteredAt_;
}

void Animator::OnEnable() {
  // Like the phone's animators, a re-enabled one starts over from its default state.
  enter(controller_.defaultState);
  // Integers and triggers survive a disable, so this may leave the default state at once.
  evaluate();
}

void Animator::Update() {
  evaluate();
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
  if (!t.from.empty() && t.from != state_)
    return false;
  // Without this, a lasting condition would enter the same state again and again, restarting its
  // clock.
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
    // An event may set a trigger or play a state itself; the transition is chosen after it.
    if (!fireDueEvents())
      return;
    const AnimatorTransition* taken = nullptr;
    // The first match wins, so the order of the list is the priority.
    for (auto& t : controller_.transitions)
      if (conditionsHold(t)) {
        taken = &t;
        break;
      }
    if (!taken)
      return;
    // Used up by this one transition, so it cannot drive a second.
    if (!taken->trigger.empty())
      triggers_.erase(taken->trigger);
    enter(taken->to);
    // A timed transition ends the pass; anything further waits for the next evaluation.
    if (taken->afterSeconds > 0)
      return;
  }
}

}  // namespace engine
