#pragma once
// A behaviour attached to a GameObject. Lifecycle hooks, in order: Awake (once, when the object
// first becomes active in the hierarchy), OnEnable (each time it becomes active and enabled),
// Start (once, before its first Update), Update (each frame while active and enabled),
// OnDisable, OnDestroy. Methods registered by name can be invoked later, repeatedly, or bound to
// buttons. Tasks started here stop when the object is deactivated or destroyed; delayed calls
// survive deactivation and end with the component.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Scheduler.h"

namespace engine {

class GameObject;
class LinkBase;
class World;
class WiringReport;

class Component : public ScheduleOwner {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  GameObject* gameObjectOrNull() const { return gameObject_; }
  World& world() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A component that does not override this is left out of the frames after its first one.
  virtual void Update() { updates_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Methods by name.
  void registerMethod(const std::string& name, std::function<void()> method);
  bool hasMethod(const std::string& name) const { return methods_.count(name) != 0; }
  bool callMethod(const std::string& name) override;

  void Invoke(const std::string& name, double delay);
  void InvokeRepeating(const std::string& name, double first, double every);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& name) const;

  // Starts a task on this component; refused (returns 0) while the object is inactive.
  std::uint64_t StartCoroutine(Task<void> task);
  void StopCoroutine(std::uint64_t taskId);
  void StopAllCoroutines();

  // Expires when the component is destroyed; for callbacks that must not outlive it.
  std::weak_ptr<void> lifetime() const { return alive_; }

  // The links (engine/core/Link.h) this component declared, for the scene check.
  const std::vector<const LinkBase*>& links() const { return links_; }
  // Adds what is wrong with connections the links cannot describe (a button's bindings).
  virtual void checkConnections(WiringReport& /*report*/) const {}

 private:
  friend class GameObject;
  friend class LinkBase;
  friend class World;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableDelivered_ = false;
  bool started_ = false;
  bool updates_ = true;
  bool destroyed_ = false;
  std::unordered_map<std::string, std::function<void()>> methods_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::vector<const LinkBase*> links_;
};

}  // namespace engine
