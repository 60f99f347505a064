/*
 * Covers the choice of the primary canvas, the unit conversion that follows from it, and taps
 * aimed at an object's centre. The tap test counts the clicks of a button and of a veil laid over
 * it, so each step shows which one took the tap.
 */
#include "engine/frontend/CanvasSpace.h"

#include <gtest/gtest.h>

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// With anchors and pivot all at zero, `pos` is the box's own corner and `size` its full size.
GameObject& boxAt(World& world, GameObject* parent, const char* name, Vec2 pos, Vec2 size) {
  auto& o = world.createObject(name, parent);
  auto& rt = o.addComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return o;
}

TEST(CanvasSpace, ThePrimaryCanvasIsTheFirstActiveOne) {
  World world;
  auto& hidden = world.createObject("Hidden");
  // This odd resolution would change the scale and size expected below if the inactive canvas were
  // chosen.
  hidden.addComponent<Canvas>().referenceResolution = {100, 100};
  hidden.SetActive(false);
  auto& main = world.createObject("MainCanvas");
  auto& canvas = main.addComponent<Canvas>();
  EXPECT_EQ(primaryCanvas(world), &canvas);

  auto space = primaryCanvasSpace(world, {2560, 1440});
  // 2560 pixels across 1280 units give 2 pixels per unit, so pixel (200, 100) becomes unit (100,
  // 50).
  EXPECT_FLOAT_EQ(space.scale, 2.0f);
  EXPECT_EQ(space.size, (Vec2{1280, 720}));
  EXPECT_EQ(space.toCanvas({200, 100}), (Vec2{100, 50}));

  World bare;
  EXPECT_EQ(primaryCanvasSpace(bare, {640, 480}).size, (Vec2{640, 480}));
}

TEST(CanvasSpace, ATapAtAnObjectsCentreGoesToWhatLiesOnTopThere) {
  World world;
  auto& main = world.createObject("MainCanvas");
  main.addComponent<Canvas>();
  int under = 0, cover = 0;
  boxAt(world, &main, "Play", {100, 100}, {200, 80}).addComponent<Button>().onClick([&] {
    ++under;
  });
  EXPECT_TRUE(tapObjectCentre(world, "Play", {2560, 1440}));
  EXPECT_EQ(under, 1);

  auto& veil = boxAt(world, &main, "Veil", {0, 0}, {1280, 720});
  veil.addComponent<Image>();
  veil.addComponent<Button>().onClick([&] { ++cover; });
  // The result is true because the veil's button reacted, not Play's; only the counters tell them
  // apart.
  EXPECT_TRUE(tapObjectCentre(world, "Play", {1280, 720}));
  EXPECT_EQ(under, 1);
  EXPECT_EQ(cover, 1);
  EXPECT_FALSE(tapObjectCentre(world, "NoSuchObject", {1280, 720}));

  // Once the veil's animation has taken it away it is not drawn, and the tap reaches Play again.
  veil.addComponent<Animator>(AnimatorController{"Leave", {"Leave"}, {}});
  // Leave has begun but not ended, so the veil is still drawn and still takes the tap.
  world.tick(0.1);
  EXPECT_TRUE(tapObjectCentre(world, "Play", {1280, 720}));
  EXPECT_EQ(cover, 2);
  world.tick(1.0);
  EXPECT_TRUE(tapObjectCentre(world, "Play", {1280, 720}));
  EXPECT_EQ(under, 2);
}

}  // namespace
}  // namespace engine
