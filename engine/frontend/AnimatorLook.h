#pragma once
// How the front end shows an Animator's current state. States are drawn by name, so scene
// builders only pick names (see assets/pictures/README.md):
//   "Highlighted" a pulsing yellow glow over the object (a called number on a card)
//   "Daubed"      the "daub" ring on top of the object and its children (number readable)
//   "Enter"       slides in from the right, growing and fading in (a ball arriving)
//   "Leave"       slides out to the left, shrinking and fading, then is gone
//   "Blink"       alternates between shown and faint twice a second
//   "Zoom"        grows from small to full size with a slight overshoot (a panel opening)
//   "Pulse"       grows a little and back, once every kPulsePeriod (a box that wants a tap)
//   "Shake"       wobbles from side to side (a box being opened)
//   "Float"       drifts slowly up and down by a quarter of its height (background decoration)
//   "Hidden", "Bubble", "PopUp": the effects of engine/ui/EffectAnimations.h (EffectLooks.h)
// Any other state draws the object as it is. The effect covers the object's whole subtree.
#include <string_view>

#include "engine/ui/Geometry.h"

namespace engine {

class Animator;

struct AnimatorLook {
  float scale = 1.0f;  // about the object's centre
  Vec2 offset;         // in canvas units
  float alpha = 1.0f;  // multiplies the subtree's opacity
  bool hidden = false;
  float highlight = 0.0f;  // glow strength 0..1, 0 for none
  float daub = 0.0f;       // daub mark size 0..1, 0 for none

  friend bool operator==(const AnimatorLook&, const AnimatorLook&) = default;
};

inline constexpr double kEnterSeconds = 0.45;
inline constexpr double kLeaveSeconds = 0.45;
inline constexpr double kBlinkPeriod = 0.5;
inline constexpr double kZoomSeconds = 0.3;
inline constexpr double kDaubSeconds = 0.15;
inline constexpr double kPulsePeriod = 1.2;
inline constexpr double kFloatPeriod = 7.0;

// The look of `state` after `seconds` in it, for an object of `rect`.
AnimatorLook animatorLook(std::string_view state, double seconds, const Rect& rect);
// The look of an active, enabled animator; the plain look otherwise.
AnimatorLook animatorLook(const Animator* animator, const Rect& rect);

}  // namespace engine
