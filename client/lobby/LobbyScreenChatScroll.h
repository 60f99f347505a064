#pragma once
// The lobby chat panel's frame: each showing starts at the newest messages with the unread count
// cleared, and hiding plays the closing animation before the panel goes. The messages themselves
// belong to the lobby chat.
#include "engine/core/Component.h"
#include "engine/ui/Animator.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace lottamo {

class LobbyScrollHandler : public engine::Component {
 public:
  static constexpr double kHideSeconds = 1.0;

  engine::ScrollRect* chatRect = nullptr;
  engine::ScrollRect* chats = nullptr;
  engine::Animator* chat_anim = nullptr;
  engine::Animator* chatList_anim = nullptr;
  engine::Text* lobbyChatCountText = nullptr;

  LobbyScrollHandler();
  void OnEnable() override;
  void callHideAnimation();
  void hideChatPanel();
};

}  // namespace lottamo
