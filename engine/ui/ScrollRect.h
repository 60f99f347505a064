#pragma once
// A scroll view: a viewport that clips a larger content object. Positions are normalised, 0 to 1:
// horizontal 0 shows the left end, vertical 1 shows the top (as on the phone).
#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Geometry.h"

namespace engine {

class ScrollRect : public Component {
 public:
  bool horizontal = false;
  bool vertical = true;
  GameObject* content = nullptr;

  float horizontalNormalizedPosition() const { return h_; }
  float verticalNormalizedPosition() const { return v_; }
  void setHorizontalNormalizedPosition(float p) { h_ = std::clamp(p, 0.0f, 1.0f); }
  void setVerticalNormalizedPosition(float p) { v_ = std::clamp(p, 0.0f, 1.0f); }
  // Moves the view by a drag or wheel of `delta` pixels over content larger than the viewport.
  void scrollBy(Vec2 delta, Vec2 viewportSize, Vec2 contentSize);

 private:
  float h_ = 0.0f;
  float v_ = 1.0f;
};

}  // namespace engine
