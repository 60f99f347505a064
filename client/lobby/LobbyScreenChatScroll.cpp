/*
 * Resets the chat's scroll positions and unread count on each showing, and delays the hiding until
 * the closing animations have had their second.
 */
#include "client/lobby/LobbyScreenChatScroll.h"

#include "client/chat/InLobbyChat.h"
#include "engine/core/GameObject.h"

namespace lottamo {

LobbyScrollHandler::LobbyScrollHandler() {
  registerMethod("callHideAnimation", [this] { callHideAnimation(); });
  registerMethod("hideChatPanel", [this] { hideChatPanel(); });
}

void LobbyScrollHandler::OnEnable() {
  chatRect->setHorizontalNormalizedPosition(0);
  chats->setVerticalNormalizedPosition(0);
  lobbyChatCountText->text.clear();
  lobbyChat->resetCount();
  // Without this, a panel shown again within a second of callHideAnimation() would be switched off
  // by the pending call.
  CancelInvoke("hideChatPanel");
}

void LobbyScrollHandler::callHideAnimation() {
  chat_anim->SetInteger("status", 0);
  chatList_anim->SetInteger("status", 0);
  Invoke("hideChatPanel", kHideSeconds);
}

void LobbyScrollHandler::hideChatPanel() {
  gameObject().SetActive(false);
}

}  // namespace lottamo
