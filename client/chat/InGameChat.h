#pragma once
// The stickers of the game page: the picker the player sends from, and the speech bubble that
// shows the open game's stickers one at a time, in order of arrival. Stickers of other games wait
// in their queues (ChatLiveEvents) until their game's page opens.
#include "client/records/JsonRead.h"
#include "client/records/Sticker.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Animator.h"

namespace lottamo {

class ChatLiveEvents;
class GameChatProps;

class InGameChat : public engine::Component {
 public:
  static constexpr double kHidePickerSeconds = 0.2;

  engine::Required<GameChatProps> bubble{this, "bubble"};
  engine::Required<engine::GameObject> chatIcon{this, "chatIcon"};
  engine::Required<engine::GameObject> chatsStickers{this, "chatsStickers"};
  engine::Required<engine::Animator> chatAnimator{this, "chatAnimator"};
  engine::Required<ChatLiveEvents> chatLiveEvents{this, "chatLiveEvents"};

  InGameChat();

  // The picker's sticker buttons.
  void sendGameChat(int chatIndex);
  // The chat button: opens the picker.
  void showStickers();
  void hideStickers();

  void receiveGameChats(const Json& data);
  // Shows the open game's first queued sticker, unless the bubble is showing one.
  void gameChat();
  void showImoji(const Sticker& c);
  void endAnimation();

  // The bubble is playing a sticker.
  bool showing() const;

 private:
  std::string openGameKey() const;
};

}  // namespace lottamo
