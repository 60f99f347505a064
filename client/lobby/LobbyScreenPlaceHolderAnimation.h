#pragma once
// The grey placeholders the rows show until the first classic games are known; when they go, the
// yesterday's-topper window pops up once per run.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace lottamo {

class PlaceHolderAnimation : public engine::Component {
 public:
  static constexpr double kPopDelaySeconds = 1.0;

  std::vector<engine::GameObject*> animObjects;
  bool runOnce = false;

  PlaceHolderAnimation();
  void closeAnimationPlaceholder();
  void popIt();
};

}  // namespace lottamo
