#include "engine/ui/ScrollRect.h"

namespace engine {

void ScrollRect::scrollBy(Vec2 delta, Vec2 viewportSize, Vec2 contentSize) {
  float spareX = contentSize.x - viewportSize.x;
  float spareY = contentSize.y - viewportSize.y;
  // Dragging content left (negative x) reveals its right part.
  if (horizontal && spareX > 0)
    setHorizontalNormalizedPosition(h_ - delta.x / spareX);
  // Dragging content up (negative y) reveals its lower part, towards 0.
  if (vertical && spareY > 0)
    setVerticalNormalizedPosition(v_ + delta.y / spareY);
}

}  // namespace engine
