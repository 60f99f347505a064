/*
 * Checks the look an animation gives an object: its alpha, offset, scale, highlight and hidden
 * flag. A table first asks for looks by state name and seconds, with no World involved. The second
 * test then ticks a World and passes the Animator itself, so state changes and the time counted
 * since them are covered too.
 */
#include "engine/frontend/AnimatorLook.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Animator.h"

namespace engine {
namespace {

const Rect kCell{100, 100, 50, 50};

TEST(AnimatorLook, EachNamedStateHasItsVisibleEffect) {
  struct Case {
    const char* state;
    double seconds;
    // Captureless lambdas convert to this plain function pointer, so a row can state a range or an
    // exact look.
    bool (*holds)(const AnimatorLook&);
  } cases[] = {
      {"Highlighted", 0.0, [](const AnimatorLook& l) { return l.highlight > 0.5f; }},
      {"Daubed", 1.0, [](const AnimatorLook& l) { return l.daub == 1.0f && l.alpha == 1.0f; }},
      {"Enter", 0.0, [](const AnimatorLook& l) { return l.alpha == 0 && l.offset.x > 0; }},
      {"Enter", kEnterSeconds, [](const AnimatorLook& l) { return l == AnimatorLook{}; }},
      {"Leave", 0.1, [](const AnimatorLook& l) { return l.offset.x < 0 && !l.hidden; }},
      {"Leave", kLeaveSeconds, [](const AnimatorLook& l) { return l.hidden; }},
      {"Blink", 0.0, [](const AnimatorLook& l) { return l.alpha == 1.0f; }},
      {"Blink", kBlinkPeriod * 0.75, [](const AnimatorLook& l) { return l.alpha < 0.5f; }},
      {"Zoom", 0.0, [](const AnimatorLook& l) { return l.scale < 0.5f; }},
      {"Zoom", kZoomSeconds, [](const AnimatorLook& l) { return l.scale == 1.0f && l.alpha == 1; }},
      {"Pulse", 0.0, [](const AnimatorLook& l) { return l.scale == 1.0f; }},
      {"Pulse", kPulsePeriod / 2, [](const AnimatorLook& l) { return l.scale > 1.05f; }},
      {"Shake", 0.04, [](const AnimatorLook& l) { return l.offset.x != 0 && l.offset.y == 0; }},
      {"Float", kFloatPeriod / 4,
       [](const AnimatorLook& l) {
         // The drift is bounded by the cell: a quarter of its height of 50, so at most 12.5 units
         // either way.
         return l.offset.x == 0 && std::abs(l.offset.y) <= kCell.height * 0.25f && l.alpha == 1;
       }},
      {"Idle", 0.3, [](const AnimatorLook& l) { return l == AnimatorLook{}; }},
  };
  for (auto& c : cases)
    EXPECT_TRUE(c.holds(animatorLook(c.state, c.seconds, kCell))) << c.state << " at " << c.seconds;
}

TEST(AnimatorLook, FollowsTheAnimatorsCurrentStateAndTimeInIt) {
  World world;
  auto& ball = world.createObject("Ball");
  auto& animator = ball.addComponent<Animator>(AnimatorController{"Idle", {"Idle", "Leave"}, {}});
  world.tick(0.1);
  EXPECT_EQ(animatorLook(&animator, kCell), AnimatorLook{});
  animator.Play("Leave");
  world.tick(kLeaveSeconds / 2);
  auto halfway = animatorLook(&animator, kCell);
  EXPECT_FALSE(halfway.hidden);
  EXPECT_LT(halfway.alpha, 1.0f);
  // Together with the half before, 1.5 times kLeaveSeconds have now passed, safely beyond the end.
  world.tick(kLeaveSeconds);
  EXPECT_TRUE(animatorLook(&animator, kCell).hidden);
  // A disabled animator yields the default look, even though its state had just hidden the object.
  animator.setEnabled(false);
  EXPECT_EQ(animatorLook(&animator, kCell), AnimatorLook{});
}

}  // namespace
}  // namespace engine
