/*
 * Walks an object tree and turns each unset required link into a line of text naming the object's
 * path and the component's type, then lets the component add faults of its own. The walk needs no
 * knowledge of concrete types because links enter themselves in their owner's list when
 * constructed. Callers get the lines from checkWiring or one exception holding them from
 * requireWiring, while failUnset covers a link used before it was set.
 */
#include "engine/core/Wiring.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"

namespace engine {

namespace {

void collect(const GameObject& object, WiringReport& report) {
  for (auto& component : object.components()) {
    for (const LinkBase* link : component->links()) {
      if (link->required() && !link->isSet())
        report.fault(*component, std::string("requires '") + link->name() + "', which is not set");
    }
    component->checkConnections(report);
  }
  for (auto& child : object.children())
    collect(*child, report);
}

std::string joined(const std::vector<std::string>& faults) {
  std::string text = "scene wiring: " + std::to_string(faults.size()) + " fault(s)";
  for (auto& fault : faults)
    text += "\n  " + fault;
  return text;
}

}  // namespace

void WiringReport::fault(const Component& component, const std::string& what) {
  faults_.push_back(component.gameObject().path() + " (" + typeName(component) + "): " + what);
}

WiringError::WiringError(const std::vector<std::string>& list)
    : std::logic_error(joined(list)), faults(list) {}

std::vector<std::string> checkWiring(const GameObject& root) {
  WiringReport report;
  collect(root, report);
  return report.faults();
}

void requireWiring(const GameObject& root) {
  auto faults = checkWiring(root);
  if (!faults.empty())
    throw WiringError(faults);
}

std::string typeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  // __cxa_demangle returns malloc'd memory, hence std::free as the deleter. If it fails, the
  // mangled name is used instead.
  std::unique_ptr<char, void (*)(void*)> plain(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && plain ? plain.get() : mangled;
  // Namespaces add nothing to a report about one scene.
  if (auto colon = name.rfind("::"); colon != std::string::npos)
    name.erase(0, colon + 2);
  return name;
}

void LinkBase::failUnset() const {
  std::string where = owner_->gameObjectOrNull() ? owner_->gameObject().path() : "(detached)";
  throw std::logic_error(where + " (" + typeName(*owner_) + "): required link '" + name_ +
                         "' used while not set");
}

LinkBase::LinkBase(Component* owner, const char* name, bool required)
    : owner_(owner), name_(name), required_(required) {
  // The owner stores this link's address, so the link must not move. Members construct in
  // declaration order, which also becomes the order of their faults in a report.
  owner->links_.push_back(this);
}

}  // namespace engine
