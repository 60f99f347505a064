#pragma once
// Warns a player who puts more than five fingers on the game page, once per showing of the
// warning.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"

namespace lottamo {

class MultiTouchHandler : public engine::Component {
 public:
  static constexpr int kMaxTouches = 5;

  engine::Required<engine::GameObject> gamePage{this, "gamePage"};
  engine::Required<engine::GameObject> touchWarningToaster{this, "touchWarningToaster"};

  void Update() override;
};

}  // namespace lottamo
