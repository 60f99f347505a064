#pragma once
// Remembers where the player left the two rows of tiles, so the rows come back at the same place
// after the game page or a sign-in. The positions live in the session state, not on disk.
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/ui/ScrollRect.h"

namespace lottamo {

class ScrollingHandler : public engine::Component {
 public:
  engine::Required<engine::ScrollRect> real_scrollView{this, "real_scrollView"};
  engine::Required<engine::ScrollRect> normal_scrollView{this, "normal_scrollView"};

  void OnEnable() override;
  // A row moved by any means (drag, wheel) is recorded in the frame after.
  void Update() override;
  void realGameScrollRectValue();
  void normalGameScrollRectValue();
};

}  // namespace lottamo
