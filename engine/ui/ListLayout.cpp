#include "engine/ui/ListLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float ListLayout::arrange() {
  const bool vertical = axis == Axis::Vertical;
  auto along = [vertical](Vec2& v) -> float& { return vertical ? v.y : v.x; };
  float at = padding;
  bool any = false;
  for (auto& child : gameObject().children()) {
    if (!child->activeSelf() || child->destroyed())
      continue;
    auto* rect = child->getComponent<RectTransform>();
    if (!rect)
      continue;
    // Anchored at the list's start edge, so the child's size along the list is its own.
    along(rect->anchorMin) = 0;
    along(rect->anchorMax) = 0;
    along(rect->pivot) = 0;
    along(rect->anchoredPosition) = at;
    at += along(rect->sizeDelta) + spacing;
    any = true;
  }
  float length = any ? at - spacing + padding : 2 * padding;
  if (auto* own = gameObject().getComponent<RectTransform>()) {
    // The list grows from its start edge.
    along(own->anchorMax) = along(own->anchorMin);
    along(own->pivot) = 0;
    along(own->sizeDelta) = length;
  }
  return length;
}

}  // namespace engine
