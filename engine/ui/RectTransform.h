#pragma once
// Where a widget sits inside its parent's rectangle: anchors (fractions of the parent), a pivot,
// an offset from the anchor point and a size added to the anchored span. The same numbers lay
// a scene out at any screen shape; a renderer or a hit test asks for the resulting rectangle.
#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"

namespace engine {

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // Anchored to the whole parent with no margins.
  void stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }
  // Rectangle within a parent rectangle.
  Rect rectIn(const Rect& parent) const;
};

// The rectangle of an object on a canvas of the given size, through every RectTransform above it.
// Objects without one take their parent's rectangle.
Rect worldRect(const GameObject& object, Vec2 canvasSize);

}  // namespace engine
