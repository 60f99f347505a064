/*
 * Links the chat to the socket in both directions. The send methods combine their arguments with
 * the player's stored name, picture and gender, while the handlers registered in Awake pass
 * incoming messages on to the stores and chat components. The sticker queues are keyed by schedule
 * id and date, and enqueue bounds both the length of a queue and, through capQueues, their number.
 */
#include "client/chat/ChatLiveEvents.h"

#include <algorithm>

#include "client/chat/EmojiReactions.h"
#include "client/chat/InGameChat.h"
#include "client/chat/InLobbyChat.h"
#include "client/chat/ReactionStores.h"
#include "client/net/SocketHandler.h"
#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"

namespace lottamo {

// The handlers capture this component, so they must not be called after it is destroyed.
void ChatLiveEvents::Awake() {
  socketHandler->setEventHandler("GameChat", [this](const JsonView& e) { gameChat(e.toJson()); });
  socketHandler->setEventHandler("EmojiChat", [this](const JsonView& e) { EmojiChat(e.toJson()); });
}

// The socket pointer can be null, so it is tested before the connection is asked for.
bool ChatLiveEvents::connected() const {
  return socketHandler->socket && socketHandler->socket->isConnected();
}

bool ChatLiveEvents::sendImoji(const std::string& playerImgUrl, int emojiIndex, int windowIndex,
                               const std::string& gameID, int subWindow,
                               const std::string& scheduleID) {
  if (!connected())
    return false;
  auto& store = *context(*this).store;
  Json data = Json::object();
  data["playerPicUrl"] = playerImgUrl;
  data["emojiIndex"] = emojiIndex;
  data["windowIndex"] = windowIndex;
  data["name"] = Prefs::name(store);
  data["proPicUrl"] = Prefs::proPicUrl(store);
  data["gender"] = Prefs::gender(store);
  data["gameID"] = gameID;
  data["subWindow"] = subWindow;
  data["scheduleID"] = scheduleID;
  socketHandler->sendMessage("emojiChat", data);
  return true;
}

bool ChatLiveEvents::sendgameChatData(int index, const std::string& gameDate,
                                      const std::string& scheduledID) {
  if (!connected())
    return false;
  auto& store = *context(*this).store;
  Json data = Json::object();
  data["index"] = index;
  data["gamedate"] = gameDate;
  data["scheduleid"] = scheduledID;
  data["imageurl"] = Prefs::proPicUrl(store);
  data["name"] = Prefs::name(store);
  data["gender"] = Prefs::gender(store);
  socketHandler->sendMessage("gameChat", data);
  return true;
}

void ChatLiveEvents::EmojiChat(const Json& e) {
  reactionStores->insertJSON(e);
  emojiReactions->receiveEmojis(e);
}

void ChatLiveEvents::gameChat(const Json& e) {
  // The last sticker and the counter are updated together before the chats are called, so a
  // watcher that sees a new count also finds its sticker.
  lastReceived = Sticker(e);
  ++stickersReceived;
  inGameChat->receiveGameChats(e);
  inLobbyChat->receiveLobbyChat(e);
}

// The pointer leads into the map and dangles once capQueues erases that queue, so do not hold it
// across an enqueue.
std::deque<Sticker>* ChatLiveEvents::queueOf(const std::string& key) {
  auto it = inGameChatDir.find(key);
  return it == inGameChatDir.end() ? nullptr : &it->second;
}

bool ChatLiveEvents::enqueue(const Sticker& sticker) {
  // Schedule id "12" and date "2024-05-01" give "122024-05-01"; the open game's key must be built
  // in the same order to match.
  const auto key = sticker.gameScheduledID + sticker.gameDate;
  auto& vars = context(*this).vars;
  const bool open = key == vars.currentGameScheduleId + vars.currentGameDate;
  auto [it, created] = inGameChatDir.try_emplace(key);
  auto& queue = it->second;
  // With 20 stickers queued, the open game loses element 1 and any other game element 0; the push
  // below brings the length back to 20.
  if (queue.size() >= kMaxQueuedStickers) {
    // The open game's first sticker is the one on show; the oldest one waiting makes room.
    queue.erase(queue.begin() + (open && queue.size() > 1 ? 1 : 0));
  }
  queue.push_back(sticker);
  // Only a new key makes the map larger. Passing that key on protects the new queue, so the
  // reference used below stays valid.
  if (created)
    capQueues(key);
  return queue.size() == 1;
}

// Removes at most one queue, which is enough after one insertion: 31 queues become 30. On equal
// lengths the first key in map order goes, since the comparison is strict.
void ChatLiveEvents::capQueues(const std::string& keep) {
  if (inGameChatDir.size() <= kMaxQueues)
    return;
  auto& vars = context(*this).vars;
  const auto open = vars.currentGameScheduleId + vars.currentGameDate;
  // The shortest queue of a game nobody has open goes, an empty one first.
  auto victim = inGameChatDir.end();
  for (auto it = inGameChatDir.begin(); it != inGameChatDir.end(); ++it) {
    if (it->first == keep || it->first == open)
      continue;
    if (victim == inGameChatDir.end() || it->second.size() < victim->second.size())
      victim = it;
  }
  if (victim != inGameChatDir.end())
    inGameChatDir.erase(victim);
}

}  // namespace lottamo
