#pragma once
// One emoji slot: the sender's first name and picture beside the emoji they sent.
#include <vector>

#include "client/records/Emoji.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lottamo {

class GlobalImageHandler;

class EmojiProps : public engine::Component {
 public:
  engine::Required<engine::Text> name_{this, "name_"};
  engine::Required<engine::Image> proImage{this, "proImage"};
  engine::Required<engine::Image> emojiImage{this, "emojiImage"};
  engine::Required<GlobalImageHandler> images{this, "images"};
  std::vector<engine::Sprite> emojiSprites;  // emoji n is element n - 1
  engine::Sprite maleAvatar;
  engine::Sprite femaleAvatar;

  // The reaction shown here; an emoji number outside the set leaves the emoji as it was.
  void setData(const emoji& data);
  const emoji& shown() const { return data_; }

 private:
  emoji data_;
};

}  // namespace lottamo
