/*
 * Resolves layout numbers into rectangles: rectIn() places one transform in its parent's
 * rectangle, and worldRect() repeats that from the root down to the object.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

Rect RectTransform::rectIn(const Rect& parent) const {
  float minX = parent.x + parent.width * anchorMin.x;
  float maxX = parent.x + parent.width * anchorMax.x;
  float minY = parent.y + parent.height * anchorMin.y;
  float maxY = parent.y + parent.height * anchorMax.y;
  float width = (maxX - minX) + sizeDelta.x;
  float height = (maxY - minY) + sizeDelta.y;
  // The pivot is the same fraction of the anchored span as of the final size. With span 200, pivot
  // 0.5 and sizeDelta -20, a margin of 10 is left on each side.
  float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
  float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
  return {pivotX - width * pivot.x, pivotY - height * pivot.y, width, height};
}

Rect worldRect(const GameObject& object, Vec2 canvasSize) {
  std::vector<const GameObject*> chain;
  for (auto* o = &object; o; o = o->parent())
    chain.push_back(o);
  Rect rect{0, 0, canvasSize.x, canvasSize.y};
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (auto* rt = (*it)->getComponent<RectTransform>())
      rect = rt->rectIn(rect);
  return rect;
}

}  // namespace engine
