#pragma once
// Stacks the active children of its object from the top (or the left) down, in order, with a
// gap between them, and grows its object to hold them: the content of a scrolling list whose
// entries come and go at run time. Each child keeps its own height (width) and its placement
// across; only its place along the list is set. It arranges every frame and when enabled, and
// on request after a change that must be placed at once.
#include "engine/core/Component.h"

namespace engine {

class ListLayout : public Component {
 public:
  enum class Axis { Vertical, Horizontal };
  Axis axis = Axis::Vertical;
  float spacing = 8;
  float padding = 8;  // before the first child and after the last

  // Places the children now; returns the length the list takes.
  float arrange();

  void OnEnable() override { arrange(); }
  void Update() override { arrange(); }
};

}  // namespace engine
