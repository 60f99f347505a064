#pragma once
// Test helpers that look at a captured frame as a person would: the colour at a point, and how
// many pixels of a region look like a colour. For tests only.
#include <cstdlib>
#include <functional>

#include "engine/frontend/ScreenCapture.h"
#include "engine/ui/Geometry.h"

namespace engine::probe {

inline Color at(const RgbPicture& p, int x, int y) {
  std::size_t i = (static_cast<std::size_t>(y) * p.width + x) * 3;
  return {p.rgb[i], p.rgb[i + 1], p.rgb[i + 2], 255};
}

inline bool near(Color a, Color b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

struct Region {
  int x = 0, y = 0, width = 0, height = 0;
};

inline int count(const RgbPicture& p, Region r, const std::function<bool(Color)>& looks) {
  int n = 0;
  for (int y = std::max(0, r.y); y < std::min(p.height, r.y + r.height); ++y)
    for (int x = std::max(0, r.x); x < std::min(p.width, r.x + r.width); ++x)
      n += looks(at(p, x, y)) ? 1 : 0;
  return n;
}

inline int countNear(const RgbPicture& p, Region r, Color colour, int tolerance = 12) {
  return count(p, r, [&](Color c) { return near(c, colour, tolerance); });
}

inline Region whole(const RgbPicture& p) {
  return {0, 0, p.width, p.height};
}

}  // namespace engine::probe
