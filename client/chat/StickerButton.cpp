/*
 * A press of the button calls send, which passes chatIndex on to the linked chat.
 */
#include "client/chat/StickerButton.h"

#include "client/chat/InGameChat.h"
#include "client/chat/InLobbyChat.h"
#include "engine/core/Wiring.h"

namespace lottamo {

StickerButton::StickerButton() {
  registerMethod("send", [this] { send(); });
}

void StickerButton::send() {
  if (inGameChat)
    inGameChat->sendGameChat(chatIndex);
  else if (inLobbyChat)
    inLobbyChat->sendLobbyChat(chatIndex);
}

void StickerButton::checkConnections(engine::WiringReport& report) const {
  // Equal truth values mean both links are set or neither is; with both, send would pick the game
  // and the lobby would get nothing.
  if (static_cast<bool>(inGameChat.get()) == static_cast<bool>(inLobbyChat.get()))
    report.fault(*this, "sticker button needs exactly one chat to send to");
}

}  // namespace lottamo
