/*
 * Tests the wiring check in three ways: reading the fault list directly, using an unset link, and
 * building a scene or prefab that has a fault. Needs supplies the faults, with two required links
 * and one optional, so a fresh one yields exactly two lines.
 */
#include "engine/core/Wiring.h"

#include <gtest/gtest.h>

#include "engine/core/Link.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct Target : Component {};

struct Needs : Component {
  // Each link gets `this` so it can join the component's list; declaration order puts target
  // before panel in the expected faults.
  Required<Target> target{this, "target"};
  Required<GameObject> panel{this, "panel"};
  Optional<Target> extra{this, "extra"};
};

TEST(Wiring, NamesEveryRequiredLinkLeftUnsetWithItsPathAndType) {
  World world;
  auto& canvas = world.createObject("Canvas");
  auto& needs = world.createObject("Page", &canvas).addComponent<Needs>();
  auto faults = checkWiring(world.sceneRoot());
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0], "Canvas/Page (Needs): requires 'target', which is not set");
  EXPECT_EQ(faults[1], "Canvas/Page (Needs): requires 'panel', which is not set");

  needs.target = &world.createObject("T").addComponent<Target>();
  needs.panel = &canvas;
  EXPECT_TRUE(checkWiring(world.sceneRoot()).empty()) << "an unset optional link is no fault";
}

TEST(Wiring, UsingAnUnsetRequiredLinkThrowsNamingItWhileAnOptionalOneReadsNull) {
  World world;
  auto& needs = world.createObject("Page").addComponent<Needs>();
  EXPECT_EQ(needs.extra.get(), nullptr);
  try {
    (void)needs.target->gameObject();
    FAIL() << "no throw";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Page (Needs): required link 'target' used while not set");
  }
}

TEST(Wiring, ASceneOrPrefabWithAFaultIsNotBuiltAndNoLifecycleRuns) {
  struct Counting : Component {
    int* awakes;
    explicit Counting(int* a) : awakes(a) {}
    void Awake() override { ++*awakes; }
  };
  int awakes = 0;
  World world;
  world.registerScene("broken", [&](World& w, GameObject& root) {
    w.createObject("Page", &root).addComponent<Needs>();
    // Counting has no fault itself, yet its Awake must stay unrun, because the whole scene is
    // checked before syncLifecycle.
    w.createObject("Other", &root).addComponent<Counting>(&awakes);
  });
  try {
    world.loadSceneNow("broken");
    FAIL() << "no throw";
  } catch (const WiringError& e) {
    EXPECT_EQ(e.faults.size(), 2u);
    EXPECT_NE(std::string(e.what()).find("Page (Needs): requires 'target'"), std::string::npos);
  }
  EXPECT_EQ(awakes, 0);

  // The failed load had already lowered the build counter before throwing, so this load and the
  // instantiate after it still run their own checks.
  world.registerScene("empty", [](World&, GameObject&) {});
  world.loadSceneNow("empty");
  EXPECT_THROW(world.instantiate("Tile", nullptr, [](GameObject& o) { o.addComponent<Needs>(); }),
               WiringError);
}

}  // namespace
}  // namespace engine
