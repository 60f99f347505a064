#pragma once
// Scrolls the sticker picker to its top each time it opens.
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/ui/ScrollRect.h"

namespace lottamo {

class StickerScrollHandler : public engine::Component {
 public:
  engine::Required<engine::ScrollRect> emojiStickerRect{this, "emojiStickerRect"};

  void OnEnable() override { emojiStickerRect->setVerticalNormalizedPosition(1); }
};

}  // namespace lottamo
