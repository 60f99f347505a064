#pragma once
// Hides its own object `hideTime` seconds after each time it is shown.
#include "engine/core/Component.h"

namespace lottamo {

class AutoHide : public engine::Component {
 public:
  int hideTime = 5;

  AutoHide();
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lottamo
