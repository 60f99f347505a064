#pragma once
// A component's reference to a collaborator its scene connects it to: another component, an
// object or a widget. Each link is named and registered with its owner, so the scene check
// (engine/core/Wiring.h) can report a connection that nobody made. A `Required` link must be set
// once the scene is built, and using it unset is an error, never a silent skip; an `Optional`
// link marks a part a scene may lack, and its users test it first.
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class LinkBase {
 public:
  LinkBase(Component* owner, const char* name, bool required);
  LinkBase(const LinkBase&) = delete;
  LinkBase& operator=(const LinkBase&) = delete;

  const char* name() const { return name_; }
  bool required() const { return required_; }
  bool isSet() const { return set_; }

 protected:
  [[noreturn]] void failUnset() const;
  void point(bool set) { set_ = set; }

 private:
  Component* owner_;
  const char* name_;
  bool required_;
  bool set_ = false;
};

template <typename T, bool kRequired>
class Link final : public LinkBase {
 public:
  Link(Component* owner, const char* name) : LinkBase(owner, name, kRequired) {}

  Link& operator=(T* target) {
    target_ = target;
    point(target != nullptr);
    return *this;
  }
  Link& operator=(const Link& other) { return *this = other.get(); }

  T* get() const { return target_; }
  operator T*() const { return target_; }
  T* operator->() const { return &operator*(); }
  T& operator*() const {
    if (!target_)
      failUnset();
    return *target_;
  }

 private:
  T* target_ = nullptr;
};

template <typename T>
using Required = Link<T, true>;
template <typename T>
using Optional = Link<T, false>;

}  // namespace engine
