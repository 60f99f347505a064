#pragma once
// A node of the scene tree: a name, an own active flag, a parent, ordered children (later
// children draw on top) and components. Active in the hierarchy means active itself and every
// ancestor active; every change delivers OnEnable/OnDisable to the components it affects.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class World;

class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  World& world() const { return *world_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject& addChild(std::string name);
  void setParent(GameObject* newParent);
  int siblingIndex() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();

  // Child by name or by a path of names ("Panel/Title"); inactive children included.
  GameObject* findChild(std::string_view path) const;
  // Path from the scene root ("MainCanvas/Lobby/Tile3").
  std::string path() const;

  template <typename T, typename... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <typename T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()))
        return t;
    return nullptr;
  }
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy())
      return nullptr;
    if (auto* t = getComponent<T>())
      return t;
    for (auto& child : children_)
      if (auto* t = child->getComponentInChildren<T>(includeInactive))
        return t;
    return nullptr;
  }
  template <typename T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy())
      return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()))
        out.push_back(t);
    for (auto& child : children_)
      child->getComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool destroyed() const { return destroyed_; }

 private:
  friend class World;
  friend class Component;
  void attach(std::unique_ptr<Component> component);
  // Brings every component of this subtree in line with its activity: Awake, OnEnable, OnDisable.
  void syncLifecycle();
  void syncComponent(Component& c, bool active);
  void destroyTree();  // OnDisable, OnDestroy, then stops tasks and calls; children first.
  std::unique_ptr<GameObject> detach(GameObject& child);

  World* world_;
  std::string name_;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
