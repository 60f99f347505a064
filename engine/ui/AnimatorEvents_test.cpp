/*
 * Drives an animator's timed events through the ticks of a real world. A trigger starts the bubble
 * effect, ticks age it, and the bound event calls back into a component that may set the trigger
 * again. Each test builds its own Scene, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Wiring.h"
#include "engine/core/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/EffectAnimations.h"

namespace engine {
namespace {

// A bubble's owner: counts the ends of the bubble and shows the next queued sticker at each end,
// as the game page's chat does.
struct Bubble : Component {
  Animator* animator = nullptr;
  int ends = 0;
  int queued = 0;
  Bubble() {
    // The event finds this method by its name, so the string must match the one given to
    // bindEvent.
    registerMethod("callChat", [this] {
      ++ends;
      if (queued > 0) {
        --queued;
        // This runs inside the event, while the bubble state is still current, so the trigger has
        // to last until the hidden state can use it.
        animator->SetTrigger(kShowTrigger);
      }
    });
  }
};

struct Scene {
  World world;
  Animator* animator;
  Bubble* bubble;
  Scene() {
    auto& o = world.createObject("Bubble");
    animator = &o.addComponent<Animator>(speechBubbleController());
    bubble = &o.addComponent<Bubble>();
    bubble->animator = animator;
    animator->bindEvent(kBubbleState, kBubbleSeconds, *bubble, "callChat");
    world.tick(0.01);
  }
  void run(double seconds) {
    // Time moves in whole ticks, so rounding can add one: a run of 2.5 s covers 2.5 or 2.55 s,
    // both short of the bubble's 2.6.
    for (double t = 0; t < seconds; t += 0.05)
      world.tick(0.05);
  }
};

TEST(AnimatorEvents, AnEffectsEndFiresOnceOnGameTimeEvenAtTheMomentItsStateIsLeft) {
  Scene s;
  EXPECT_EQ(s.animator->currentStateName(), kHiddenState);
  s.animator->SetTrigger(kShowTrigger);
  EXPECT_EQ(s.animator->currentStateName(), kBubbleState);
  s.run(kBubbleSeconds - 0.1);
  EXPECT_EQ(s.bubble->ends, 0);
  // This run carries the clock past 2.6 s, where the event and the transition out fall due
  // together; the end must still be counted.
  s.run(0.2);
  EXPECT_EQ(s.bubble->ends, 1);
  EXPECT_EQ(s.animator->currentStateName(), kHiddenState);
  s.run(kBubbleSeconds * 2);
  EXPECT_EQ(s.bubble->ends, 1);
}

TEST(AnimatorEvents, AShowAtTheEndPlaysTheNextEffectAfterIt) {
  Scene s;
  s.bubble->queued = 2;
  s.animator->SetTrigger(kShowTrigger);
  // One show and two queued ones take 7.8 s; the extra half second absorbs ticks lost between
  // effects.
  s.run(kBubbleSeconds * 3 + 0.5);
  EXPECT_EQ(s.bubble->ends, 3);
  EXPECT_EQ(s.bubble->queued, 0);
  EXPECT_EQ(s.animator->currentStateName(), kHiddenState);
}

TEST(AnimatorEvents, AHiddenObjectFiresNothingAndStartsOverWhenShown) {
  Scene s;
  s.animator->SetTrigger(kShowTrigger);
  s.run(1.0);
  s.animator->gameObject().SetActive(false);
  s.run(kBubbleSeconds);
  s.animator->gameObject().SetActive(true);
  EXPECT_EQ(s.animator->currentStateName(), kHiddenState);
  s.run(kBubbleSeconds);
  EXPECT_EQ(s.bubble->ends, 0);
}

TEST(AnimatorEvents, TheSceneCheckNamesAMissingMethodOrState) {
  Scene s;
  EXPECT_TRUE(checkWiring(s.world.sceneRoot()).empty());
  s.animator->bindEvent(kBubbleState, 1.0, *s.bubble, "noSuchMethod");
  // The method exists here, so only the unknown state is at fault.
  s.animator->bindEvent("Bubbel", 1.0, *s.bubble, "callChat");
  auto faults = checkWiring(s.world.sceneRoot());
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0],
            "Bubble (Animator): animation event bound to 'noSuchMethod', which Bubble (Bubble) "
            "does not have");
  EXPECT_EQ(faults[1],
            "Bubble (Animator): animation event on state 'Bubbel', which it does not have");
}

}  // namespace
}  // namespace engine
