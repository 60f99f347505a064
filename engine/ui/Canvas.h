#pragma once
// The root of a screen's widgets. Layout is written for a reference resolution; on a real screen
// the canvas scales by blending the width and height ratios (in log space), so a layout keeps its
// proportions at every screen shape. Rectangles of objects under the canvas are in canvas units;
// multiply by scale() for pixels.
#include <cmath>

#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"

namespace engine {

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
  int sortingOrder = 0;

  float scale(Vec2 screen) const {
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
  }
  // The canvas size in its own units on a screen of `screen` pixels.
  Vec2 logicalSize(Vec2 screen) const {
    float s = scale(screen);
    return {screen.x / s, screen.y / s};
  }
};

}  // namespace engine
