#pragma once
// The lobby's sticker chat: a list that every client whose lobby is on screen adds each lobby
// sticker to, with the sender's picture, and an unread badge counting the stickers that came
// while the chat panel was closed ("100+" from 100 on). At or near its bottom the list follows
// the newest entry; scrolled up, it stays where the player put it. It keeps the latest
// kMaxEntries entries.
#include <cstddef>
#include <string>

#include "client/records/JsonRead.h"
#include "client/records/Sticker.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/core/Prefab.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace lottamo {

class ChatLiveEvents;

class InLobbyChat : public engine::Component {
 public:
  static constexpr std::size_t kMaxEntries = 100;
  static constexpr float kFollowBelow = 0.2f;

  engine::Required<engine::GameObject> gameLobby{this, "gameLobby"};
  engine::Required<engine::GameObject> lobbyChatPanel{this, "lobbyChatPanel"};
  engine::Required<engine::GameObject> contentLobbyChatPanel{this, "contentLobbyChatPanel"};
  engine::Required<engine::ScrollRect> playersChatList{this, "playersChatList"};
  engine::Required<engine::Text> chatCounterText{this, "chatCounterText"};
  // The badge behind the count, shown while there is a count.
  engine::Required<engine::GameObject> chatBadge{this, "chatBadge"};
  engine::Required<ChatLiveEvents> chatLiveEvents{this, "chatLiveEvents"};
  engine::Prefab gameLobbyStickerPrefab;

  int chatCount = 0;
  Sticker lobbyChat;
  float currentChatPosition = 1;

  // The badge's text for a count: empty for none, the count below 100, else "100+".
  static std::string badgeText(int count);

  void sendLobbyChat(int chatIndex);
  void receiveLobbyChat(const Json& data);
  void listChat(const Sticker& chat);
  void getScrolledPosition();
  // The chat panel was shown: nothing is unread.
  void resetCount();

  void Update() override;
  void checkConnections(engine::WiringReport& report) const override;
};

}  // namespace lottamo
