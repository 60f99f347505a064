/*
 * Feeds a strip of cards from a queue, one card per timed step. Entries pass through queue(), and
 * UpdateInList takes the front one, makes its card and hands over the data. The next step is
 * scheduled when the picture's outcome comes back through UpdateUISuccess or UpdateUIError, or
 * when a newcomer is queued while listing. PlayerData, listedKeys and cards_ must change together:
 * a key left behind in listedKeys bars that player from being listed again.
 */
#include "client/lobby/OnlinePlayerList.h"

#include "client/lobby/PlayerCard.h"
#include "client/session/ClientContext.h"
#include "engine/core/Wiring.h"

namespace lottamo {

OnlinePlayerList::OnlinePlayerList() {
  registerMethod("UpdateInList", [this] { UpdateInList(); });
  registerMethod("ListPlayersFromQueue", [this] { ListPlayersFromQueue(); });
  registerMethod("mostWinnerListScrollRectsetIt", [this] { mostWinnerListScrollRectsetIt(); });
}

void OnlinePlayerList::OnEnable() {
  // While this is false, new entries only wait in the queue; ListPlayersFromQueue sets it and
  // starts the steps.
  isListed = false;
  canTriggerList = true;
  resetList();
}

void OnlinePlayerList::resetList() {
  listedKeys.clear();
  PlayerData.clear();
  // The map holds plain pointers to the card components, so it is emptied before their objects are
  // destroyed.
  cards_.clear();
  for (auto& child : contentPlayercardListobj->children())
    if (child->name() != "null")
      world().destroy(*child);
}

bool OnlinePlayerList::queue(const std::string& key, const std::string& name,
                             const std::string& imageUrl, int gender) {
  // A nameless player's key is not recorded, so the same player can still be queued once a name
  // comes.
  if (name.empty() || listedKeys.count(key))
    return false;
  listedKeys.insert(key);
  PlayerData.push_back({key, OnlinePlayers(name, imageUrl, gender)});
  return true;
}

void OnlinePlayerList::listOnlinePlayers(const std::string& key, const std::string& name,
                                         const std::string& imageUrl, int gender) {
  // A whole list that comes while listing brings its newcomers in as a newcomer comes.
  if (queue(key, name, imageUrl, gender) && isListed)
    listNextSoon();
}

void OnlinePlayerList::listOnlinePlayersSingle(const std::string& key, const std::string& name,
                                               const std::string& imageUrl, int gender) {
  if (name.empty())
    context(*this).log->debug("online players: a newcomer without a name is not listed");
  if (queue(key, name, imageUrl, gender) && isListed)
    listNextSoon();
}

void OnlinePlayerList::listNextSoon() {
  // One card at a time, however many newcomers come at once: a call per newcomer would bring
  // them all in the same frame (thousands, from a large list).
  if (!IsInvoking("UpdateInList"))
    Invoke("UpdateInList", kNextCardSeconds);
}

void OnlinePlayerList::ListPlayersFromQueue() {
  // One start per showing. Later whole lists call this again without effect, and their newcomers
  // are scheduled by listOnlinePlayers.
  if (!canTriggerList)
    return;
  isListed = true;
  listNextSoon();
  canTriggerList = false;
}

void OnlinePlayerList::UpdateInList() {
  // An empty queue ends the chain: no card is made, so no picture outcome schedules another step.
  // isListed stays true, so the next newcomer starts it again.
  if (!PlayerData.empty()) {
    // Copied, because pop_front destroys the entry.
    auto next = PlayerData.front();
    PlayerData.pop_front();
    auto& card = playerCard.instantiate(world(), *contentPlayercardListobj);
    if (auto* props = card.getComponent<PlayerCard>()) {
      cards_[next.key] = props;
      props->SetDataImproved(next.player.Name, next.player.imageurl, next.player.gender);
    }
  }
  Invoke("mostWinnerListScrollRectsetIt", kScrollSeconds);
}

void OnlinePlayerList::UpdateUISuccess() {
  listNextSoon();
}

void OnlinePlayerList::UpdateUIError() {
  // The card keeps its default picture; the next card does not wait for it.
  listNextSoon();
}

void OnlinePlayerList::mostWinnerListScrollRectsetIt() {
  onlinePlayerListScrollRect->setHorizontalNormalizedPosition(1);
  onlinePlayerListScrollRect->setVerticalNormalizedPosition(0);
}

void OnlinePlayerList::keepOnly(const Json& participants) {
  auto present = [&](const std::string& key) { return participants.contains(key); };
  for (auto it = cards_.begin(); it != cards_.end();) {
    if (present(it->first)) {
      ++it;
      continue;
    }
    // The object is destroyed first, while the iterator still leads to it. Freeing the key then
    // lets a player who comes back be queued anew.
    world().destroy(it->second->gameObject());
    listedKeys.erase(it->first);
    it = cards_.erase(it);
  }
  // Players still waiting are dropped too, or a card would appear later for someone who has
  // already left.
  for (auto it = PlayerData.begin(); it != PlayerData.end();) {
    if (present(it->key)) {
      ++it;
    } else {
      listedKeys.erase(it->key);
      it = PlayerData.erase(it);
    }
  }
}

void OnlinePlayerList::checkConnections(engine::WiringReport& report) const {
  if (!playerCard)
    report.fault(*this, "prefab 'playerCard' is not set");
}

}  // namespace lottamo
