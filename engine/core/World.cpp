/*
 * Runs a client's object trees from scene loading to teardown. Changes that would upset a walk in
 * progress are put off: loadScene keeps a name and destroy keeps a pointer, and tick acts on them
 * at its start and its end. New subtrees are filled first, then checked for wiring faults, and get
 * their lifecycle hooks last, with building_ counting nested builds. The scene tree is thrown away
 * on each scene change, while the persistent tree lives as long as the World.
 */
#include "engine/core/World.h"

#include "engine/core/Wiring.h"

#include <algorithm>

namespace engine {

World::World()
    : persistentRoot_(std::make_unique<GameObject>(*this, "DontDestroyOnLoad")),
      sceneRoot_(std::make_unique<GameObject>(*this, "")) {}

World::~World() {
  // Not lowered again, as the world is ending. Both trees run their destroy hooks before either is
  // freed, and services are cleared last so hooks can still reach them.
  ++unloading_;
  sceneRoot_->destroyTree();
  persistentRoot_->destroyTree();
  sceneRoot_.reset();
  persistentRoot_.reset();
  services_.clear();
}

void World::registerScene(const std::string& name, SceneBuilder builder) {
  builders_[name] = std::move(builder);
}

void World::loadScene(const std::string& name) {
  pendingScene_ = name;
}

void World::loadSceneNow(const std::string& name) {
  // Drops a deferred load, which would otherwise replace this scene on the next tick.
  pendingScene_.clear();
  replaceScene(name);
}

void World::replaceScene(const std::string& name) {
  // The lookup comes before anything is destroyed, so an unknown name leaves the current scene as
  // it was.
  auto it = builders_.find(name);
  if (it == builders_.end())
    throw std::invalid_argument("no scene named " + name);
  auto builder = it->second;  // the builder may register scenes
  ++unloading_;
  sceneRoot_->destroyTree();
  --unloading_;
  toDestroy_.clear();
  sceneRoot_ = std::make_unique<GameObject>(*this, name);
  activeScene_ = name;
  ++building_;
  try {
    builder(*this, *sceneRoot_);
  } catch (...) {
    // Without this a throwing builder would leave building() true, and later instantiate calls
    // would skip their check and lifecycle.
    --building_;
    throw;
  }
  --building_;
  requireWiring(*sceneRoot_);
  sceneRoot_->syncLifecycle();
}

GameObject& World::createObject(std::string name, GameObject* parent) {
  GameObject* at = parent ? parent : sceneRoot_.get();
  at->children_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  auto& child = *at->children_.back();
  child.parent_ = at;
  return child;
}

GameObject& World::instantiate(const std::string& name, GameObject* parent,
                               const std::function<void(GameObject&)>& build) {
  ++building_;
  auto& object = createObject(name, parent);
  try {
    build(object);
  } catch (...) {
    --building_;
    throw;
  }
  --building_;
  // Only the outermost build checks and starts the subtree. Inside a scene builder the counter
  // goes from 1 to 2 and back to 1, so both steps wait for replaceScene.
  if (!building()) {
    requireWiring(object);
    object.syncLifecycle();
  }
  return object;
}

void World::dontDestroyOnLoad(GameObject& object) {
  if (!object.parent_ || object.parent_ == persistentRoot_.get())
    return;
  GameObject* root = &object;
  // Climbs to the ancestor directly below a root: for Canvas/Page/Button the whole Canvas moves,
  // not just the button.
  while (root->parent_ && root->parent_->parent_)
    root = root->parent_;
  auto owned = root->parent_->detach(*root);
  root->parent_ = persistentRoot_.get();
  persistentRoot_->children_.push_back(std::move(owned));
}

void World::destroy(GameObject& object) {
  if (!object.parent_)
    return;  // roots are the world's own
  toDestroy_.push_back(&object);
}

void World::flushDestroyed() {
  // Destroy hooks may queue more objects, which land in the emptied toDestroy_ and are handled by
  // another pass.
  while (!toDestroy_.empty()) {
    auto batch = std::move(toDestroy_);
    toDestroy_.clear();
    // An object may be queued twice or under a queued ancestor; keep only live, top-most ones.
    std::vector<GameObject*> live;
    // Compares addresses only and never dereferences o, so it can test a pointer whose object has
    // been freed.
    auto alive = [&](GameObject* o) {
      bool found = false;
      forEachRoot([&](GameObject& root) {
        std::function<void(GameObject&)> walk = [&](GameObject& n) {
          if (&n == o)
            found = true;
          for (auto& c : n.children_)
            if (!found)
              walk(*c);
        };
        if (!found)
          walk(root);
      });
      return found;
    };
    for (auto* o : batch)
      if (std::find(live.begin(), live.end(), o) == live.end() && alive(o))
        live.push_back(o);
    for (auto* o : live)
      o->destroyTree();
    // Detaching frees the whole subtree, so each pointer is tested again: with A and then its
    // child B queued, dropping A makes alive(B) false.
    for (auto* o : live)
      if (alive(o) && o->parent_)
        o->parent_->detach(*o);
  }
}

void World::forEachRoot(const std::function<void(GameObject&)>& fn) const {
  fn(*sceneRoot_);
  fn(*persistentRoot_);
}

namespace {

bool hasSlash(std::string_view s) {
  return s.find('/') != std::string_view::npos;
}

// Depth-first, parents before children. A skipped node hides its whole subtree from the search.
GameObject* findByName(GameObject& node, std::string_view name, bool activeOnly) {
  for (auto& child : node.children()) {
    if (child->destroyed() || (activeOnly && !child->activeInHierarchy()))
      continue;
    if (child->name() == name)
      return child.get();
    if (auto* found = findByName(*child, name, activeOnly))
      return found;
  }
  return nullptr;
}

}  // namespace

GameObject* World::find(std::string_view nameOrPath) const {
  for (auto* root : {sceneRoot_.get(), persistentRoot_.get()}) {
    GameObject* found =
        hasSlash(nameOrPath) ? root->findChild(nameOrPath) : findByName(*root, nameOrPath, true);
    if (found && found->activeInHierarchy())
      return found;
  }
  return nullptr;
}

GameObject* World::findAny(std::string_view nameOrPath) const {
  for (auto* root : {sceneRoot_.get(), persistentRoot_.get()}) {
    GameObject* found =
        hasSlash(nameOrPath) ? root->findChild(nameOrPath) : findByName(*root, nameOrPath, false);
    if (found)
      return found;
  }
  return nullptr;
}

void World::collectComponents(GameObject& object, std::vector<Component*>& out) const {
  if (object.destroyed_ || !object.activeSelf_)
    return;
  for (auto& c : object.components_)
    out.push_back(c.get());
  for (auto& child : object.children_)
    collectComponents(*child, out);
}

void World::collectFrameWork(GameObject& object, std::vector<Component*>& out) const {
  if (object.destroyed_ || !object.activeSelf_)
    return;
  for (auto& c : object.components_)
    if (!c->started_ || c->updates_)
      out.push_back(c.get());
  for (auto& child : object.children_)
    collectFrameWork(*child, out);
}

void World::forEachActiveComponent(const std::function<void(Component&)>& fn) {
  std::vector<Component*> all;
  collectComponents(*sceneRoot_, all);
  collectComponents(*persistentRoot_, all);
  // Hooks may destroy or deactivate others; check each one just before its call.
  std::vector<std::weak_ptr<void>> lives;
  lives.reserve(all.size());
  for (auto* c : all)
    lives.push_back(c->lifetime());
  for (std::size_t i = 0; i < all.size(); ++i)
    if (!lives[i].expired() && all[i]->isActiveAndEnabled())
      fn(*all[i]);
}

void World::tick(double seconds) {
  if (!pendingScene_.empty()) {
    // Taken and cleared first, so a loadScene call made while the new scene is built stays pending
    // for the next tick.
    auto name = std::move(pendingScene_);
    pendingScene_.clear();
    replaceScene(name);
  }
  // A key press lasts for exactly one frame, however many times it was pressed before the tick.
  backKeyDown_ = std::exchange(backKeyPending_, false);
  scheduler_.beginFrame(seconds);
  mainThread_.runPending();
  // One walk finds the components to start or update; most of a scene does neither.
  std::vector<Component*> work;
  collectFrameWork(*sceneRoot_, work);
  collectFrameWork(*persistentRoot_, work);
  // Hooks may destroy or deactivate others; check each one just before its call.
  std::vector<std::weak_ptr<void>> lives;
  lives.reserve(work.size());
  for (auto* c : work)
    lives.push_back(c->lifetime());
  for (std::size_t i = 0; i < work.size(); ++i) {
    if (!work[i]->started_ && !lives[i].expired() && work[i]->isActiveAndEnabled()) {
      work[i]->started_ = true;
      work[i]->Start();
    }
  }
  // Every Start of the frame runs before its first Update. A component not started above, say
  // because it was inactive at its turn, waits for a later frame.
  for (std::size_t i = 0; i < work.size(); ++i) {
    if (!lives[i].expired() && work[i]->started_ && work[i]->isActiveAndEnabled())
      work[i]->Update();
  }
  scheduler_.runDueInvokes();
  scheduler_.runDueWakes();
  flushDestroyed();
}

void World::notifyPause(bool paused) {
  forEachActiveComponent([&](Component& c) { c.OnApplicationPause(paused); });
}

void World::notifyFocus(bool focused) {
  forEachActiveComponent([&](Component& c) { c.OnApplicationFocus(focused); });
}

void World::notifyQuit() {
  forEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
