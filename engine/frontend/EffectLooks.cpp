/*
 * Turns the time spent in an effect state into a scale, offset, alpha and hidden flag. effectLook
 * picks the curve by state name, part() maps a stretch of the timeline to 0..1, and the easing
 * functions bend that progress. No state is kept between calls, and both timed effects report
 * hidden once their time is up.
 */
#include "engine/frontend/EffectLooks.h"

#include <algorithm>

#include "engine/ui/EffectAnimations.h"

namespace engine {

namespace {

constexpr double kBubblePopSeconds = 0.3;
constexpr double kBubbleFadeSeconds = 0.45;
constexpr double kPopUpRiseSeconds = 0.35;
constexpr double kPopUpFadeSeconds = 0.4;

// Clamped, so it is 0 before the stretch and 1 after it: from 0 with length 0.3, 0.15 seconds
// gives 0.5.
float part(double seconds, double from, double length) {
  return static_cast<float>(std::clamp((seconds - from) / length, 0.0, 1.0));
}

// Goes from 0 to 1 but overshoots on the way: t = 0.5 gives about 1.09.
float easeOutBack(float t) {
  constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
  float u = t - 1.0f;
  return 1.0f + c3 * u * u * u + c1 * u * u;
}

float easeOutCubic(float t) {
  float u = 1.0f - t;
  return 1.0f - u * u * u;
}

// Scales about `pivot` rather than the centre, which is where the renderer scales.
Vec2 pivotOffset(const Rect& rect, Vec2 pivot, float scale) {
  Vec2 c = rect.center();
  return {(1.0f - scale) * (pivot.x - c.x), (1.0f - scale) * (pivot.y - c.y)};
}

AnimatorLook bubbleLook(double seconds, const Rect& rect) {
  AnimatorLook look;
  if (seconds >= kBubbleSeconds) {
    look.hidden = true;
    return look;
  }
  float pop = part(seconds, 0, kBubblePopSeconds);
  float fade = part(seconds, kBubbleSeconds - kBubbleFadeSeconds, kBubbleFadeSeconds);
  look.scale = 0.2f + 0.8f * easeOutBack(pop);
  // At scale 0.2 a 200 by 120 rect needs an offset of (-80, 48) to hold this corner still.
  look.offset = pivotOffset(rect, {rect.x, rect.y + rect.height}, look.scale);
  look.offset.y -= easeOutCubic(fade) * rect.height * 0.25f;
  look.alpha = std::min(1.0f, pop * 4.0f) * (1.0f - fade);
  return look;
}

AnimatorLook popUpLook(double seconds, const Rect& rect) {
  AnimatorLook look;
  if (seconds >= kPopUpSeconds) {
    look.hidden = true;
    return look;
  }
  float rise = easeOutBack(part(seconds, 0, kPopUpRiseSeconds));
  float fade = part(seconds, kPopUpSeconds - kPopUpFadeSeconds, kPopUpFadeSeconds);
  look.scale = 0.6f + 0.4f * rise;
  // The overshoot makes 1 - rise negative for a moment, lifting the pop-up slightly past its place
  // before it settles.
  look.offset = {0, (1.0f - rise) * rect.height * 0.6f};
  look.alpha = std::min(1.0f, part(seconds, 0, kPopUpRiseSeconds) * 2.0f) * (1.0f - fade);
  return look;
}

}  // namespace

std::optional<AnimatorLook> effectLook(std::string_view state, double seconds, const Rect& rect) {
  if (state == kHiddenState) {
    AnimatorLook look;
    look.hidden = true;
    return look;
  }
  if (state == kBubbleState)
    return bubbleLook(seconds, rect);
  if (state == kPopUpState)
    return popUpLook(seconds, rect);
  return std::nullopt;
}

}  // namespace engine
