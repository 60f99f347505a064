#pragma once
// The speech bubble of the game page: the sender's picture and first name beside their sticker. Its
// show animation's end is bound to callChat, which lets the chat show the next sticker.
#include <vector>

#include "client/records/Sticker.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lottamo {

class GlobalImageHandler;
class InGameChat;

class GameChatProps : public engine::Component {
 public:
  engine::Required<engine::Image> proImage{this, "proImage"};
  engine::Required<engine::Image> chatTextImage{this, "chatTextImage"};
  engine::Required<engine::Text> senderName{this, "senderName"};
  engine::Required<GlobalImageHandler> images{this, "images"};
  engine::Required<InGameChat> inGameChat{this, "inGameChat"};
  engine::Sprite maleAvatar;
  engine::Sprite femaleAvatar;
  std::vector<engine::Sprite> _SpritesData;  // sticker n is element n - 1

  GameChatProps();
  void OnEnable() override;
  void setData(const Sticker& data);
  void callChat();
  const Sticker& shown() const { return data_; }

 private:
  Sticker data_;
};

}  // namespace lottamo
