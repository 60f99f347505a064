#include "engine/frontend/AnimatorLook.h"

#include <algorithm>
#include <cmath>

#include "engine/frontend/EffectLooks.h"
#include "engine/ui/Animator.h"

namespace engine {

namespace {

float progress(double seconds, double duration) {
  return static_cast<float>(std::clamp(seconds / duration, 0.0, 1.0));
}

float easeOutCubic(float t) {
  float u = 1.0f - t;
  return 1.0f - u * u * u;
}

// Overshoots a little before settling, as a panel popping open does.
float easeOutBack(float t) {
  constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
  float u = t - 1.0f;
  return 1.0f + c3 * u * u * u + c1 * u * u;
}

}  // namespace

AnimatorLook animatorLook(std::string_view state, double seconds, const Rect& rect) {
  if (auto effect = effectLook(state, seconds, rect))
    return *effect;
  AnimatorLook look;
  if (state == "Highlighted") {
    // A slow pulse between 0.6 and 1 keeps called numbers catching the eye.
    look.highlight = 0.8f + 0.2f * static_cast<float>(std::sin(seconds * 2 * M_PI));
  } else if (state == "Daubed") {
    float t = progress(seconds, kDaubSeconds);
    look.daub = 1.0f + 0.3f * (1.0f - easeOutCubic(t));
  } else if (state == "Enter") {
    float e = easeOutCubic(progress(seconds, kEnterSeconds));
    look.offset = {(1.0f - e) * rect.width * 2.0f, 0};
    look.scale = 0.5f + 0.5f * e;
    look.alpha = e;
  } else if (state == "Leave") {
    float t = progress(seconds, kLeaveSeconds);
    float e = easeOutCubic(t);
    look.offset = {-e * rect.width * 2.0f, 0};
    look.scale = 1.0f - 0.5f * e;
    look.alpha = 1.0f - e;
    look.hidden = t >= 1.0f;
  } else if (state == "Blink") {
    bool shown = std::fmod(seconds, kBlinkPeriod) < kBlinkPeriod / 2;
    look.alpha = shown ? 1.0f : 0.2f;
  } else if (state == "Pulse") {
    // Breathes a little bigger and back, so it asks to be tapped.
    look.scale =
        1.0f + 0.06f * static_cast<float>(0.5 - 0.5 * std::cos(seconds * 2 * M_PI / kPulsePeriod));
  } else if (state == "Shake") {
    // Wobbles side to side while something inside is being fetched.
    look.offset = {static_cast<float>(std::sin(seconds * 2 * M_PI * 6)) * rect.width * 0.03f, 0};
    look.scale = 1.0f + 0.03f * static_cast<float>(std::sin(seconds * 2 * M_PI * 3));
  } else if (state == "Float") {
    // Drifts slowly up and down, each object on its own beat by where it stands.
    const double phase = (rect.x + rect.y) * 0.013;
    look.offset = {0, static_cast<float>(std::sin(seconds * 2 * M_PI / kFloatPeriod + phase)) *
                          rect.height * 0.25f};
  } else if (state == "Zoom") {
    float t = progress(seconds, kZoomSeconds);
    look.scale = 0.3f + 0.7f * easeOutBack(t);
    look.alpha = std::min(1.0f, t * 3.0f);
  }
  return look;
}

AnimatorLook animatorLook(const Animator* animator, const Rect& rect) {
  if (!animator || !animator->isActiveAndEnabled())
    return {};
  return animatorLook(animator->currentStateName(), animator->timeInState(), rect);
}

}  // namespace engine
