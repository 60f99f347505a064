#pragma once
// Hides the emoji slots of a panel each time the panel shows, so it never shows the reactions of
// the winner it showed before.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace lottamo {

class DisableAllEmojis : public engine::Component {
 public:
  std::vector<engine::GameObject*> emojisList;

  void OnEnable() override {
    for (auto* slot : emojisList)
      slot->SetActive(false);
  }
};

}  // namespace lottamo
