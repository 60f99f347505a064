/*
 * Checks the effect looks at chosen moments: the start, halfway, shortly before the end and
 * exactly at the end. The halfway checks compare with a default AnimatorLook, so they need the
 * entrance finished and the fade not yet begun by then.
 */
#include "engine/frontend/EffectLooks.h"

#include <gtest/gtest.h>

#include "engine/ui/EffectAnimations.h"

namespace engine {
namespace {

const Rect kBubble{100, 100, 200, 120};

TEST(EffectLooks, HiddenIsNeverDrawnAndOtherStatesAreNoEffects) {
  EXPECT_TRUE(effectLook(kHiddenState, 0, kBubble)->hidden);
  EXPECT_TRUE(effectLook(kHiddenState, 5, kBubble)->hidden);
  EXPECT_FALSE(effectLook("Zoom", 0, kBubble).has_value());
  EXPECT_TRUE(animatorLook(kHiddenState, 0, kBubble).hidden);
}

TEST(EffectLooks, ABubbleGrowsOutOfItsTailHoldsThenRisesAndFades) {
  auto start = *effectLook(kBubbleState, 0.0, kBubble);
  // The eased progress is 0 at time zero, which leaves the scale at 0.2.
  EXPECT_LT(start.scale, 0.5f);
  // Scaled about the lower left corner: that corner stays where it is.
  Vec2 c = kBubble.center();
  float cornerX = start.scale * kBubble.x + (1 - start.scale) * c.x + start.offset.x;
  float cornerY =
      start.scale * (kBubble.y + kBubble.height) + (1 - start.scale) * c.y + start.offset.y;
  EXPECT_NEAR(cornerX, kBubble.x, 0.01);
  EXPECT_NEAR(cornerY, kBubble.y + kBubble.height, 0.01);

  auto held = *effectLook(kBubbleState, kBubbleSeconds / 2, kBubble);
  EXPECT_EQ(held, AnimatorLook{});
  // 0.1 seconds before the end, the 0.45 second fade is about 78% done, so alpha is near 0.22.
  auto leaving = *effectLook(kBubbleState, kBubbleSeconds - 0.1, kBubble);
  EXPECT_LT(leaving.alpha, 0.5f);
  EXPECT_LT(leaving.offset.y, 0.0f);
  EXPECT_TRUE(effectLook(kBubbleState, kBubbleSeconds, kBubble)->hidden);
}

TEST(EffectLooks, APopUpRisesIntoPlaceHoldsAndFades) {
  auto start = *effectLook(kPopUpState, 0.0, kBubble);
  EXPECT_GT(start.offset.y, 0.0f);
  EXPECT_LT(start.alpha, 0.1f);
  EXPECT_EQ(*effectLook(kPopUpState, kPopUpSeconds / 2, kBubble), AnimatorLook{});
  // Here the 0.4 second fade has reached 0.875, leaving an alpha of 0.125.
  EXPECT_LT(effectLook(kPopUpState, kPopUpSeconds - 0.05, kBubble)->alpha, 0.3f);
  EXPECT_TRUE(effectLook(kPopUpState, kPopUpSeconds, kBubble)->hidden);
}

}  // namespace
}  // namespace engine
