#pragma once
// A template of a subtree that a component copies at run time (a list entry, a player card). The
// scene builder gives the template; the component only asks for copies, which get their
// lifecycle once the whole copy exists (World::instantiate). Components that hold one report it
// unset to the scene check, as they do a required link.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

class Prefab {
 public:
  using Build = std::function<void(GameObject& root)>;

  Prefab() = default;
  Prefab(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

  explicit operator bool() const { return static_cast<bool>(build_); }
  const std::string& name() const { return name_; }

  // A new copy as the last child of `parent`.
  GameObject& instantiate(World& world, GameObject& parent) const {
    if (!build_)
      throw std::logic_error("prefab '" + name_ + "' has no template");
    return world.instantiate(name_, &parent, build_);
  }

 private:
  std::string name_;
  Build build_;
};

}  // namespace engine
