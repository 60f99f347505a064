/*
 * Keeps the scene tree and delivers the lifecycle hooks that its changes cause. Attaching,
 * activating and reparenting lead to syncComponent, which compares the wanted state with what was
 * already delivered, so repeated passes send no duplicate hooks. While the world is building,
 * these passes deliver nothing. Hooks may change the tree in the middle of a walk, so activity is
 * read again after they run.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() {
  // Components go before children, so a component's destructor still sees its subtree.
  components_.clear();
  children_.clear();
}

bool GameObject::activeInHierarchy() const {
  for (auto* o = this; o; o = o->parent_)
    if (!o->activeSelf_)
      return false;
  return !destroyed_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_)
    return;
  activeSelf_ = active;
  syncLifecycle();
}

GameObject& GameObject::addChild(std::string name) {
  return world_->createObject(std::move(name), this);
}

void GameObject::setParent(GameObject* newParent) {
  // A root has no owning list to be detached from, so it cannot be moved, and a null parent is
  // ignored.
  if (!parent_ || newParent == parent_ || !newParent)
    return;
  for (auto* p = newParent; p; p = p->parent_)
    if (p == this)
      return;  // would make a cycle
  auto self = parent_->detach(*this);
  parent_ = newParent;
  newParent->children_.push_back(std::move(self));
  syncLifecycle();
}

int GameObject::siblingIndex() const {
  if (!parent_)
    return 0;
  auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this)
      return static_cast<int>(i);
  return -1;
}

void GameObject::SetAsLastSibling() {
  if (!parent_)
    return;
  auto self = parent_->detach(*this);
  parent_->children_.push_back(std::move(self));
}

void GameObject::SetAsFirstSibling() {
  if (!parent_)
    return;
  auto self = parent_->detach(*this);
  parent_->children_.insert(parent_->children_.begin(), std::move(self));
}

std::unique_ptr<GameObject> GameObject::detach(GameObject& child) {
  auto it =
      std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
  if (it == children_.end())
    return nullptr;
  auto owned = std::move(*it);
  children_.erase(it);
  return owned;
}

// Each round takes one name off the front: "Panel/Title" looks for Panel here, then Title inside
// it. The first live match wins with no backtracking, and an empty path gives this object.
GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    auto slash = path.find('/');
    auto head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const GameObject* next = nullptr;
    for (auto& c : at->children_)
      if (c->name_ == head && !c->destroyed_) {
        next = c.get();
        break;
      }
    at = next;
  }
  return const_cast<GameObject*>(at);
}

std::string GameObject::path() const {
  if (!parent_)
    return name_;
  std::string result = name_;
  // Stops below the root, whose name is left out: Lobby under MainCanvas under the root gives
  // "MainCanvas/Lobby". Only the root itself returns its own name.
  for (auto* o = parent_; o && o->parent_; o = o->parent_)
    result = o->name_ + "/" + result;
  return result;
}

void GameObject::attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  components_.push_back(std::move(component));
  if (!world_->building())
    syncComponent(*components_.back(), activeInHierarchy());
}

void GameObject::syncComponent(Component& c, bool active) {
  if (c.destroyed_ || world_->building())
    return;
  if (active && !c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    if (c.destroyed_ || !activeInHierarchy())
      return;  // Awake may change the tree
  }
  bool wanted = active && c.enabled_;
  if (wanted && !c.enableDelivered_) {
    // Set before the hook, so a nested sync from inside OnEnable does not deliver it again.
    c.enableDelivered_ = true;
    c.OnEnable();
  } else if (!wanted && c.enableDelivered_) {
    c.enableDelivered_ = false;
    c.OnDisable();
  }
  // Depends on the object's activity, not on enabled_: a disabled component on an active object
  // keeps its tasks. Pending invokes stay in both cases.
  if (!active)
    world_->scheduler().stopTasks(&c);
}

void GameObject::syncLifecycle() {
  if (world_->building())
    return;
  bool active = activeInHierarchy();
  // Index loops: a hook may add components or children.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    syncComponent(*components_[i], active);
    // The hook just run may have switched this object off, and the next component must see that.
    active = activeInHierarchy();
  }
  for (std::size_t i = 0; i < children_.size(); ++i)
    children_[i]->syncLifecycle();
}

void GameObject::destroyTree() {
  if (destroyed_)
    return;
  for (std::size_t i = 0; i < children_.size(); ++i)
    children_[i]->destroyTree();
  for (std::size_t i = 0; i < components_.size(); ++i) {
    auto& c = *components_[i];
    if (c.destroyed_)
      continue;
    if (c.enableDelivered_) {
      c.enableDelivered_ = false;
      c.OnDisable();
    }
    // A component that never woke gets no OnDestroy, so the two hooks stay paired.
    if (c.awoken_)
      c.OnDestroy();
    c.destroyed_ = true;
    world_->scheduler().stopTasks(&c);
    world_->scheduler().cancelInvokes(&c);
    c.alive_.reset();
  }
  destroyed_ = true;
}

}  // namespace engine
