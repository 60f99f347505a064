/*
 * Turns two socket events into entries of participantsDictionary and, for the open game, into
 * calls on the player strip. A whole list replaces the game's entry, while a single newcomer is
 * added to it. Entries of other games wait until playerImagesUI is called with their key.
 * Whichever event brought a participant, it is read back from stored text by participantOf.
 */
#include "client/lobby/OnlinePlayersLiveEvents.h"

#include "client/lobby/OnlinePlayerList.h"
#include "client/net/SocketHandler.h"
#include "client/session/ClientContext.h"

namespace lottamo {

namespace {

// The id and the date are joined without a separator, so id 12 and date D give "12D". The key must
// have the same form as currentGameKey, which isOpen compares it with.
std::string gameKeyOf(const Json& e) {
  return jsonread::text(e, "scheduleId") + jsonread::text(e, "gameDate");
}

// A participant's stored text read back; an object, or null when it does not read.
Json participantOf(const Json& text) {
  if (!text.is_string())
    return nullptr;
  // The last argument turns parse exceptions off: malformed text gives a discarded value, which is
  // not an object and so becomes null.
  auto parsed = Json::parse(text.get<std::string>(), nullptr, false);
  return parsed.is_object() ? parsed : Json(nullptr);
}

}  // namespace

void OnlinePlayersLiveEvents::Awake() {
  socketHandler->setEventHandler("PlayerImagesWhole",
                                 [this](const JsonView& e) { PlayerImagesWhole(e.toJson()); });
  socketHandler->setEventHandler("PlayerImagesSingleImproved",
                                 [this](const JsonView& e) { playerImagesSingle(e.toJson()); });
}

bool OnlinePlayersLiveEvents::isOpen(const std::string& gameKey) const {
  // With no game open the comparison is with empty text, which no key holding an id or a date
  // equals.
  return context(*this).vars.currentGameKey.value_or("") == gameKey;
}

void OnlinePlayersLiveEvents::PlayerImagesWhole(const Json& e) {
  // The checks run in this order because indexing a const object by a missing key is undefined.
  if (!e.is_object() || !e.contains("participants") || !e["participants"].is_object())
    return;
  const auto key = gameKeyOf(e);
  participantsDictionary[key] = e["participants"];
  if (!isOpen(key))
    return;
  // Leavers go before newcomers are queued. If k1 and k2 are shown and the list now has k1 and k3,
  // k2's card goes, k1 is refused as already listed and k3 is queued.
  onlinePlayerList->keepOnly(participantsDictionary[key]);
  playerImagesUI(key);
}

void OnlinePlayersLiveEvents::playerImagesUI(const std::string& key) {
  // Looked up with find so that asking about an unknown game stores nothing. The strip is started
  // even then, so that a later newcomer gets a card.
  if (auto it = participantsDictionary.find(key); it != participantsDictionary.end()) {
    for (auto& [playerKey, text] : it->second.items()) {
      auto p = participantOf(text);
      if (p.is_null())
        continue;
      onlinePlayerList->listOnlinePlayers(playerKey, jsonread::text(p, "name"),
                                          jsonread::text(p, "proPic"),
                                          jsonread::int32(p, "gender"));
    }
  }
  // The strip lists its players by itself; there is no control to start it.
  onlinePlayerList->ListPlayersFromQueue();
}

void OnlinePlayersLiveEvents::playerImagesSingle(const Json& e) {
  if (!e.is_object() || !e.contains("participant") || !e["participant"].is_object())
    return;
  const auto gameKey = gameKeyOf(e);
  Json participant = e["participant"];
  const auto playerKey = jsonread::text(participant, "key");
  participant.erase("key");
  addParticipant(gameKey, playerKey, participant);
}

void OnlinePlayersLiveEvents::addParticipant(const std::string& gameKey,
                                             const std::string& playerKey,
                                             const Json& participant) {
  auto [it, created] = participantsDictionary.try_emplace(gameKey, Json::object());
  // The first entry for a key wins; a repeat with another name or picture changes neither the
  // store nor the strip.
  if (!created && it->second.contains(playerKey))
    return;
  // Stored as text because participantOf turns anything but a string into null.
  it->second[playerKey] = participant.dump();
  if (isOpen(gameKey))
    insertSinglePlayerToOnlinePlayerList(gameKey, playerKey);
}

void OnlinePlayersLiveEvents::insertSinglePlayerToOnlinePlayerList(const std::string& gameKey,
                                                                   const std::string& playerKey) {
  // Indexing adds missing entries, so this belongs after addParticipant has stored the player.
  auto p = participantOf(participantsDictionary[gameKey][playerKey]);
  if (p.is_null())
    return;
  onlinePlayerList->listOnlinePlayersSingle(playerKey, jsonread::text(p, "name"),
                                            jsonread::text(p, "proPic"),
                                            jsonread::int32(p, "gender"));
}

}  // namespace lottamo
