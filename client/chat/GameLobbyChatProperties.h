#pragma once
// One entry of the lobby chat: the sender's picture beside their sticker.
#include <vector>

#include "client/records/Sticker.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"

namespace lottamo {

class GlobalImageHandler;

class GameLobbyChatProperties : public engine::Component {
 public:
  engine::Required<engine::Image> proImage{this, "proImage"};
  engine::Required<engine::Image> chatTextImage{this, "chatTextImage"};
  engine::Required<GlobalImageHandler> images{this, "images"};
  engine::Sprite maleAvatar;
  engine::Sprite femaleAvatar;
  std::vector<engine::Sprite> _SpritesData;  // sticker n is element n - 1

  void setData(const Sticker& data);
  const Sticker& shown() const { return data_; }

 private:
  Sticker data_;
};

}  // namespace lottamo
