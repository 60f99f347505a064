#pragma once
// One emoji button of a winner or result panel: it sends its emoji, 1-based, from the panel's
// window (0 to 4) when tapped ("send", bound in the scene).
#include "engine/core/Component.h"
#include "engine/core/Link.h"

namespace lottamo {

class EmojiReactions;

class EmojiButton : public engine::Component {
 public:
  int emojiIndex = 1;
  int window = 1;
  engine::Required<EmojiReactions> emojiReactions{this, "emojiReactions"};

  EmojiButton();
  void send();
};

}  // namespace lottamo
