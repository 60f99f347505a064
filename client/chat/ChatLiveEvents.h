#pragma once
// The chat's share of the live channel, on the "socket" object: the sticker and reaction
// messages out ("gameChat", "emojiChat") and in ("GameChat", "EmojiChat"), and the sticker queues
// per game, which live as long as the main scene. A received reaction is stored before it is
// shown; a received sticker goes to the game page's chat, then to the lobby's.
//
// The queues of games whose page is not open are capped (the oldest stickers go first), so a
// long run in busy rooms cannot grow them without bound; the open game's queue drains as its
// stickers are shown.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "client/records/JsonRead.h"
#include "client/records/Sticker.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"

namespace lottamo {

class SocketHandler;
class ReactionStores;
class EmojiReactions;
class InGameChat;
class InLobbyChat;

class ChatLiveEvents : public engine::Component {
 public:
  static constexpr std::size_t kMaxQueuedStickers = 20;
  static constexpr std::size_t kMaxQueues = 30;

  // "scheduleid" followed by "gamedate" -> stickers in arrival order.
  std::map<std::string, std::deque<Sticker>> inGameChatDir;
  // Stickers received in this run, and the last of them (for watchers of the play).
  std::uint64_t stickersReceived = 0;
  Sticker lastReceived;

  engine::Required<SocketHandler> socketHandler{this, "socketHandler"};
  engine::Required<ReactionStores> reactionStores{this, "reactionStores"};
  engine::Required<EmojiReactions> emojiReactions{this, "emojiReactions"};
  engine::Required<InGameChat> inGameChat{this, "inGameChat"};
  engine::Required<InLobbyChat> inLobbyChat{this, "inLobbyChat"};

  void Awake() override;

  // Emits the messages; false when they were dropped for want of a connection.
  bool sendImoji(const std::string& playerImgUrl, int emojiIndex, int windowIndex,
                 const std::string& gameID, int subWindow, const std::string& scheduleID);
  bool sendgameChatData(int index, const std::string& gameDate, const std::string& scheduledID);

  void EmojiChat(const Json& e);
  void gameChat(const Json& e);

  // Appends a received sticker to its game's queue; true when it is the only one queued, so
  // nothing of that game is on show.
  bool enqueue(const Sticker& sticker);
  // The queue of a game, or null.
  std::deque<Sticker>* queueOf(const std::string& key);

 private:
  bool connected() const;
  void capQueues(const std::string& keep);
};

}  // namespace lottamo
