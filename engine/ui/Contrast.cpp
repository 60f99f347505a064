/*
 * Computes luminance and contrast from 8-bit colours, and flattens a translucent colour onto an
 * opaque one.
 */
#include "engine/ui/Contrast.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

double linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  // Channel 10 (0.039) takes the straight segment, channel 11 (0.043) the power curve.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double relativeLuminance(Color c) {
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrastRatio(Color a, Color b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  // Taking the larger and smaller luminance makes the argument order irrelevant.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color blendOver(Color over, Color under, float alpha) {
  // An alpha byte of 128 with alpha 0.5 gives about 0.25, so white over black becomes 64.
  const float a = std::clamp(over.a / 255.0f * alpha, 0.0f, 1.0f);
  auto mix = [a](std::uint8_t top, std::uint8_t bottom) {
    return static_cast<std::uint8_t>(std::lround(top * a + bottom * (1 - a)));
  };
  return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), 255};
}

}  // namespace engine
