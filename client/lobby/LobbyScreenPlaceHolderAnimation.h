#pragma once
// The grey placeholders the rows show until the first classic games are known; when they go, the
// yesterday's-topper window pops up once per run.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"

namespace lottamo {

class YesterdayTopperAd;

class PlaceHolderAnimation : public engine::Component {
 public:
  static constexpr double kPopDelaySeconds = 1.0;

  std::vector<engine::GameObject*> animObjects;
  bool runOnce = false;
  engine::Required<YesterdayTopperAd> yesterdayTopper{this, "yesterdayTopper"};

  PlaceHolderAnimation();
  void closeAnimationPlaceholder();
  void popIt();
};

}  // namespace lottamo
