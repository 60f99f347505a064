#pragma once
// The lobby chat panel's frame: each showing starts at the newest messages with the unread count
// cleared, and hiding plays the closing animation before the panel goes. The messages themselves
// belong to the lobby chat.
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/ui/Animator.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace lottamo {

class InLobbyChat;

class LobbyScrollHandler : public engine::Component {
 public:
  static constexpr double kHideSeconds = 1.0;

  engine::Required<engine::ScrollRect> chatRect{this, "chatRect"};
  engine::Required<engine::ScrollRect> chats{this, "chats"};
  engine::Required<engine::Animator> chat_anim{this, "chat_anim"};
  engine::Required<engine::Animator> chatList_anim{this, "chatList_anim"};
  engine::Required<engine::Text> lobbyChatCountText{this, "lobbyChatCountText"};
  engine::Required<InLobbyChat> lobbyChat{this, "lobbyChat"};

  LobbyScrollHandler();
  void OnEnable() override;
  void callHideAnimation();
  void hideChatPanel();
};

}  // namespace lottamo
