/*
 * Sends lobby stickers and lists the ones received. An accepted sticker becomes an entry whether
 * or not the panel is open, but raises the unread count only while it is closed. Update keeps the
 * scroll position that listChat uses to decide whether to follow.
 */
#include "client/chat/InLobbyChat.h"

#include "client/chat/ChatLiveEvents.h"
#include "client/chat/GameLobbyChatProperties.h"
#include "client/records/Constants.h"
#include "engine/core/Wiring.h"

namespace lottamo {

std::string InLobbyChat::badgeText(int count) {
  if (count <= 0)
    return "";
  return count < 100 ? std::to_string(count) : "100+";
}

void InLobbyChat::sendLobbyChat(int chatIndex) {
  const std::string lobby(Constants::MAIN_UI_GAMELOBBY);
  chatLiveEvents->sendgameChatData(chatIndex, lobby, lobby);
}

void InLobbyChat::receiveLobbyChat(const Json& data) {
  if (!gameLobby->activeInHierarchy())
    return;
  lobbyChat = Sticker(data);
  // Both fields must hold the lobby's name, just as sendLobbyChat fills them; a game's sticker is
  // dropped here.
  if (lobbyChat.gameScheduledID != Constants::MAIN_UI_GAMELOBBY ||
      lobbyChat.gameDate != Constants::MAIN_UI_GAMELOBBY)
    return;
  if (!lobbyChatPanel->activeInHierarchy()) {
    ++chatCount;
    chatCounterText->text = badgeText(chatCount);
    chatBadge->SetActive(true);
  }
  listChat(lobbyChat);
}

void InLobbyChat::listChat(const Sticker& chat) {
  auto& content = *contentLobbyChatPanel;
  auto& entry = gameLobbyStickerPrefab.instantiate(world(), content);
  if (auto* props = entry.getComponent<GameLobbyChatProperties>())
    props->setData(chat);
  // The oldest entries go once the list is full.
  std::size_t live = 0;
  // Destroyed children can still be in the list, so only live ones count towards the limit. With
  // 101 live, the loop below destroys the first and stops at 100.
  for (auto& child : content.children())
    live += child->destroyed() ? 0 : 1;
  for (auto& child : content.children()) {
    if (live <= kMaxEntries)
      break;
    if (child->destroyed())
      continue;
    world().destroy(*child);
    --live;
  }
  // The position is the one read in the last Update, before this entry was added, so it tells
  // where the player had left the list.
  if (currentChatPosition < kFollowBelow)
    playersChatList->setVerticalNormalizedPosition(-0.5f);
}

void InLobbyChat::getScrolledPosition() {
  currentChatPosition = playersChatList->verticalNormalizedPosition();
}

void InLobbyChat::resetCount() {
  chatCount = 0;
  chatCounterText->text = "";
  chatBadge->SetActive(false);
}

void InLobbyChat::Update() {
  // The list tells no scroll events; its position is read each frame instead.
  getScrolledPosition();
}

void InLobbyChat::checkConnections(engine::WiringReport& report) const {
  if (!gameLobbyStickerPrefab)
    report.fault(*this, "prefab 'gameLobbyStickerPrefab' is not set");
}

}  // namespace lottamo
