#pragma once
// Warns a player who puts more than five fingers on the game page, once per showing of the
// warning.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace lottamo {

class MultiTouchHandler : public engine::Component {
 public:
  static constexpr int kMaxTouches = 5;

  engine::GameObject* gamePage = nullptr;
  engine::GameObject* touchWarningToaster = nullptr;

  void Update() override;
};

}  // namespace lottamo
