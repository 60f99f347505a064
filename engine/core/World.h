#pragma once
// One client instance's runtime: its scene tree, frame clock, scheduler, main-thread job queue,
// input state of the current frame and its services. Everything of one client hangs off its
// World, so one process can host several clients. Not thread-safe except mainThread().post().
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Services.h"

namespace engine {

class World {
 public:
  using SceneBuilder = std::function<void(World&, GameObject& sceneRoot)>;

  World();
  // Destroys every object (OnDisable, OnDestroy). Quitting is the owner's notice to give first.
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  MainThreadQueue& mainThread() { return mainThread_; }
  Scheduler& scheduler() { return scheduler_; }
  Services& services() { return services_; }
  const Services& services() const { return services_; }

  // Scenes: builders by name; loading is deferred to the start of the next frame, and replaces
  // the current scene's objects (except those kept with dontDestroyOnLoad).
  void registerScene(const std::string& name, SceneBuilder builder);
  bool hasScene(const std::string& name) const { return builders_.count(name) != 0; }
  void loadScene(const std::string& name);
  // Loads at once, for tests and start-up.
  void loadSceneNow(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }

  // Creates an object at the scene's root, or under a parent.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Builds a subtree whose components get their lifecycle once the whole subtree exists, so
  // builders can wire references first (a prefab's instantiation).
  GameObject& instantiate(const std::string& name, GameObject* parent,
                          const std::function<void(GameObject&)>& build);
  void dontDestroyOnLoad(GameObject& object);
  // Destroyed at the end of the frame.
  void destroy(GameObject& object);

  // Active objects by name (first in hierarchy order), or by path ("MainCanvas/Lobby").
  GameObject* find(std::string_view nameOrPath) const;
  // Inactive objects too.
  GameObject* findAny(std::string_view nameOrPath) const;
  GameObject& sceneRoot() { return *sceneRoot_; }
  GameObject& persistentRoot() { return *persistentRoot_; }
  void forEachRoot(const std::function<void(GameObject&)>& fn) const;

  // One frame that lasted `seconds` of real time.
  void tick(double seconds);

  double time() const { return scheduler_.time(); }
  double unscaledTime() const { return scheduler_.unscaledTime(); }
  double deltaTime() const { return scheduler_.deltaTime(); }
  std::uint64_t frameCount() const { return scheduler_.frameCount(); }
  double timeScale() const { return scheduler_.timeScale(); }
  void setTimeScale(double scale) { scheduler_.setTimeScale(scale); }
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps <= 0 ? 30 : fps; }
  bool screenSleepAllowed() const { return screenSleepAllowed_; }
  void setScreenSleepAllowed(bool allowed) { screenSleepAllowed_ = allowed; }

  // Input of the current frame, set by the front end before tick().
  int touchCount() const { return touchCount_; }
  void setTouchCount(int count) { touchCount_ = count; }
  bool backKeyDown() const { return backKeyDown_; }
  void pressBackKey() { backKeyPending_ = true; }

  // Application notices, delivered to every active component.
  void notifyPause(bool paused);
  void notifyFocus(bool focused);
  void notifyQuit();
  bool quitRequested() const { return quitRequested_; }
  void requestQuit() { quitRequested_ = true; }
  // While a scene's objects are destroyed (a scene replaced, the world going): their OnDisable
  // runs then too, and a panel hidden for that has not been closed by anyone.
  bool unloading() const { return unloading_ > 0; }

 private:
  friend class GameObject;
  bool building() const { return building_ > 0; }
  void collectComponents(GameObject& object, std::vector<Component*>& out) const;
  // The active components that still need Start or that update every frame.
  void collectFrameWork(GameObject& object, std::vector<Component*>& out) const;
  void forEachActiveComponent(const std::function<void(Component&)>& fn);
  void flushDestroyed();
  void replaceScene(const std::string& name);

  MainThreadQueue mainThread_;
  Scheduler scheduler_;
  Services services_;
  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<GameObject> persistentRoot_;
  std::unique_ptr<GameObject> sceneRoot_;
  std::string activeScene_;
  std::string pendingScene_;
  std::vector<GameObject*> toDestroy_;
  int building_ = 0;
  int unloading_ = 0;
  int targetFrameRate_ = 30;
  bool screenSleepAllowed_ = true;
  int touchCount_ = 0;
  bool backKeyDown_ = false;
  bool backKeyPending_ = false;
  bool quitRequested_ = false;
};

}  // namespace engine
