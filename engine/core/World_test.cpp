/*
 * Drives a World through scene loads, ticks, activity changes and destruction, and compares the
 * hooks that ran with an expected list. Recorder writes its tag and the hook's name into a vector
 * owned by the test, so one log shows the order across several components. Smaller component types
 * defined inside a test record only the one hook that test is about.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Records every lifecycle hook it receives as "name:Hook".
struct Recorder : Component {
  Recorder(std::vector<std::string>& log, std::string tag) : log(log), tag(std::move(tag)) {}
  void Awake() override { log.push_back(tag + ":Awake"); }
  void OnEnable() override { log.push_back(tag + ":OnEnable"); }
  void Start() override { log.push_back(tag + ":Start"); }
  void Update() override { log.push_back(tag + ":Update"); }
  void OnDisable() override { log.push_back(tag + ":OnDisable"); }
  void OnDestroy() override { log.push_back(tag + ":OnDestroy"); }
  std::vector<std::string>& log;
  std::string tag;
};

TEST(World, SceneLoadRunsLifecycleInOrderAfterTheWholeSceneIsBuilt) {
  std::vector<std::string> log;  // outlives the world, whose end still reports
  World world;
  world.registerScene("main", [&](World& w, GameObject& root) {
    auto& panel = w.createObject("Panel", &root);
    panel.addComponent<Recorder>(log, "panel");
    // Written by the builder after the component is added, so its place ahead of panel:Awake shows
    // that hooks wait for the build to finish.
    log.push_back("built panel");
    auto& hidden = panel.addChild("Hidden");
    // Switched off before its component is added, so hidden appears nowhere in the first log, not
    // even as Awake.
    hidden.SetActive(false);
    hidden.addComponent<Recorder>(log, "hidden");
  });
  world.loadSceneNow("main");
  world.tick(0.016);
  world.tick(0.016);
  EXPECT_EQ(log, (std::vector<std::string>{"built panel", "panel:Awake", "panel:OnEnable",
                                           "panel:Start", "panel:Update", "panel:Update"}));

  log.clear();
  // Activation brings Awake and OnEnable at once; the tick then runs every Start before the first
  // Update, so hidden:Start precedes panel:Update.
  world.findAny("Hidden")->SetActive(true);
  world.tick(0.016);
  EXPECT_EQ(log, (std::vector<std::string>{"hidden:Awake", "hidden:OnEnable", "hidden:Start",
                                           "panel:Update", "hidden:Update"}));
}

TEST(World, ActivityFollowsTheHierarchy) {
  std::vector<std::string> log;  // outlives the world, whose end still reports
  World world;
  auto& parent = world.createObject("Parent");
  auto& child = parent.addChild("Child");
  child.addComponent<Recorder>(log, "child");
  // Drops the hooks that adding the component set off, leaving only those caused by the switches
  // below.
  log.clear();

  // Turning the parent off leaves the child's own flag on, yet the child counts as inactive: find
  // passes over it while findAny still returns it.
  parent.SetActive(false);
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(world.find("Child"), nullptr);
  EXPECT_EQ(world.findAny("Child"), &child);

  child.SetActive(false);  // no change in the hierarchy: no hook
  parent.SetActive(true);  // child still off itself
  child.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"child:OnDisable", "child:OnEnable"}));
  EXPECT_EQ(world.find("Parent/Child"), &child);
  EXPECT_EQ(child.path(), "Parent/Child");
}

TEST(World, DisabledComponentIsAwokenButNotEnabledNorUpdated) {
  std::vector<std::string> log;  // outlives the world, whose end still reports
  World world;
  auto& object = world.createObject("A");
  world.instantiate("B", &object, [&](GameObject& b) {
    auto& r = b.addComponent<Recorder>(log, "b");
    // Set while the subtree is still being built, before any hook runs, so OnEnable is not called;
    // the tick then passes over Start and Update because the component is disabled.
    r.setEnabled(false);
  });
  world.tick(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"b:Awake"}));
}

TEST(World, DestroyIsDeferredToTheEndOfTheFrameAndReachesChildren) {
  std::vector<std::string> log;  // outlives the world, whose end still reports
  World world;
  auto& a = world.createObject("A");
  a.addComponent<Recorder>(log, "a");
  a.addChild("B").addComponent<Recorder>(log, "b");
  world.tick(0.1);
  log.clear();

  // Only queues the object, so find still sees it and both Updates run in the next tick before the
  // flush. Hooks then go children first, B before A.
  world.destroy(a);
  world.destroy(a);  // twice is harmless
  EXPECT_NE(world.find("A"), nullptr);
  world.tick(0.1);
  EXPECT_EQ(world.findAny("A"), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "b:Update", "b:OnDisable", "b:OnDestroy",
                                           "a:OnDisable", "a:OnDestroy"}));
}

TEST(World, SceneChangeKeepsOnlyPersistentObjects) {
  std::vector<std::string> log;  // outlives the world, whose end still reports
  World world;
  world.registerScene("first", [&](World& w, GameObject& root) {
    w.createObject("socket", &root).addComponent<Recorder>(log, "socket");
    w.createObject("Title", &root);
  });
  world.registerScene("second",
                      [](World& w, GameObject& root) { w.createObject("MainCanvas", &root); });
  world.loadSceneNow("first");
  // Moves socket out of the scene tree; Title stays behind and goes with it when the second scene
  // loads.
  world.dontDestroyOnLoad(*world.find("socket"));
  world.loadScene("second");
  EXPECT_EQ(world.activeSceneName(), "first");  // deferred
  world.tick(0.1);
  EXPECT_EQ(world.activeSceneName(), "second");
  EXPECT_NE(world.find("socket"), nullptr);
  EXPECT_NE(world.find("MainCanvas"), nullptr);
  EXPECT_EQ(world.findAny("Title"), nullptr);
}

TEST(World, APanelHiddenBecauseItsSceneGoesIsToldApartFromOneClosed) {
  std::vector<std::string> log;  // outlives the world, whose end still reports
  struct Panel : Component {
    explicit Panel(std::vector<std::string>& log) : log(log) {}
    void OnDisable() override { log.push_back(world().unloading() ? "unloading" : "closed"); }
    std::vector<std::string>& log;
  };
  {
    World world;
    world.registerScene("main", [&](World& w, GameObject& root) {
      w.createObject("Panel", &root).addComponent<Panel>(log);
    });
    world.loadSceneNow("main");
    world.find("Panel")->SetActive(false);
    // Back on, so that the reload has an enabled panel to disable and writes the second entry; the
    // world's end writes the third.
    world.findAny("Panel")->SetActive(true);
    world.loadSceneNow("main");
    EXPECT_FALSE(world.unloading());
  }
  EXPECT_EQ(log, (std::vector<std::string>{"closed", "unloading", "unloading"}));
}

TEST(World, ApplicationNoticesReachActiveComponents) {
  struct Pausable : Component {
    void OnApplicationPause(bool p) override { seen.push_back(p); }
    std::vector<bool> seen;
  };
  World world;
  auto& on = world.createObject("On").addComponent<Pausable>();
  auto& offObject = world.createObject("Off");
  auto& off = offObject.addComponent<Pausable>();
  // The component itself stays enabled; its inactive object alone keeps the notices away.
  offObject.SetActive(false);
  world.notifyPause(true);
  world.notifyPause(false);
  EXPECT_EQ(on.seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(off.seen.empty());
}

}  // namespace
}  // namespace engine
