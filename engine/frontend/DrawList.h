#pragma once
// One frame as the renderer paints it: a list of whole-pixel commands (clear, fill, copy of a
// texture at its own size), recorded from the scene before anything is painted. Two successive
// lists tell where the screen changed, so a front end can skip a frame in which nothing changed
// or repaint only the changed regions. A command names its texture by an identity that changes
// whenever the texture's pixels could differ, never by a pointer that may be reused.
#include <cstdint>
#include <vector>

#include "engine/ui/Geometry.h"

namespace engine {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  PixelRect intersect(const PixelRect& o) const;
  // The smallest rectangle holding both; an empty one adds nothing.
  PixelRect unite(const PixelRect& o) const;
  bool overlaps(const PixelRect& o) const { return !intersect(o).empty(); }
  long long area() const { return empty() ? 0 : static_cast<long long>(width) * height; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The pixels of all `rects` together, counting overlaps twice.
long long totalArea(const std::vector<PixelRect>& rects);

// The whole pixels a rectangle in fractional pixels covers, edges rounded to the nearest pixel.
PixelRect roundedPixels(const Rect& r);

struct DrawCommand {
  enum class Kind : std::uint8_t {
    Clear,  // `color` replaces what was there
    Fill,   // `color` blended over `dst`
    Copy,   // texture part `src` blended onto `dst` of the same size, tinted by `color`
  };
  Kind kind = Kind::Fill;
  Color color;
  PixelRect clip;  // nothing outside it is touched
  PixelRect dst;
  PixelRect src;
  std::uint64_t texture = 0;  // the identity of the texture's pixels (Copy)
  void* handle = nullptr;     // the renderer's texture; not part of what is drawn

  PixelRect bounds() const { return clip.intersect(dst); }
  // Whether both put the same pixels on the screen (all but the handle agree).
  bool samePixels(const DrawCommand& o) const;
};

using DrawList = std::vector<DrawCommand>;

// Where `after` paints differently from `before` on a screen of `screen`: a few rectangles
// covering every command that only one of the lists has. Commands both lists have, in the same
// order, leave their pixels alone. Nothing when the lists paint the same frame; the whole
// screen when the changes are spread so widely that repainting all is cheaper.
std::vector<PixelRect> changedRegions(const DrawList& before, const DrawList& after,
                                      const PixelRect& screen);

}  // namespace engine
