#pragma once
// Puts the side menu back at its top each time it opens, half a second later so the opening
// animation has begun and the jump is not seen.
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/ui/ScrollRect.h"

namespace lottamo {

class resetMenuScrollrect : public engine::Component {
 public:
  static constexpr double kDelaySeconds = 0.5;

  engine::Required<engine::ScrollRect> menuScroll{this, "menuScroll"};

  resetMenuScrollrect();
  void OnEnable() override;
  void resetMenuScroll();
};

}  // namespace lottamo
