#include "client/lobby/LobbyScreenChatScroll.h"

#include "client/session/ClientContext.h"
#include "engine/core/GameObject.h"

namespace lottamo {

LobbyScrollHandler::LobbyScrollHandler() {
  registerMethod("callHideAnimation", [this] { callHideAnimation(); });
  registerMethod("hideChatPanel", [this] { hideChatPanel(); });
}

void LobbyScrollHandler::OnEnable() {
  if (chatRect)
    chatRect->setHorizontalNormalizedPosition(0);
  if (chats)
    chats->setVerticalNormalizedPosition(0);
  if (lobbyChatCountText)
    lobbyChatCountText->text.clear();
  context(*this).log->debug("lobby chat unread counter is not available in this client");
  CancelInvoke("hideChatPanel");
}

void LobbyScrollHandler::callHideAnimation() {
  if (chat_anim)
    chat_anim->SetInteger("status", 0);
  if (chatList_anim)
    chatList_anim->SetInteger("status", 0);
  Invoke("hideChatPanel", kHideSeconds);
}

void LobbyScrollHandler::hideChatPanel() {
  gameObject().SetActive(false);
}

}  // namespace lottamo
