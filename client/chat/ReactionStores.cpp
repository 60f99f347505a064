/*
 * insertJSON files a reaction in its window's json store under the key from targetKey, then touch
 * moves that key to the back of the window's recency list and evicts from the front.
 * retrieveEmojies reads the same store by the same key and leaves the recency order alone. The
 * list and the store have to change together, so additions go through insertJSON.
 */
#include "client/chat/ReactionStores.h"

#include <algorithm>

#include "client/media/PersistentData.h"

namespace lottamo {

std::string ReactionStores::targetKey(const Json& reaction) {
  return jsonread::text(reaction, "playerPicUrl") + jsonread::text(reaction, "gameID") +
         jsonread::text(reaction, "subWindow");
}

nlohmann::json* ReactionStores::storeOf(int windowIndex) const {
  switch (windowIndex) {
    case 0:
      return &PersistentDataCS->windowZeroEmojies;
    case 1:
      return &PersistentDataCS->windowOneEmojies;
    case 2:
      return &PersistentDataCS->windowTwoEmojies;
    default:
      return nullptr;
  }
}

void ReactionStores::insertJSON(const Json& reaction) {
  if (!reaction.is_object())
    return;
  const int window = jsonread::int32(reaction, "windowIndex");
  auto* store = storeOf(window);
  if (!store || !store->is_object())
    return;
  const auto key = targetKey(reaction);
  auto message = nlohmann::json::parse(reaction.dump());
  auto it = store->find(key);
  if (it != store->end() && it->is_array() && !it->empty()) {
    // Trimming comes before the append: a target holding 25 loses its oldest and ends at 25 again,
    // and a longer list loaded from the file is cut down too.
    while (it->size() >= kPerTarget)
      it->erase(it->begin());
    it->push_back(std::move(message));
  } else {
    (*store)[key] = nlohmann::json::array({std::move(message)});
  }
  touch(window, key, *store);
}

void ReactionStores::touch(int windowIndex, const std::string& key, nlohmann::json& store) {
  auto& order = recency_[windowIndex];
  if (!seeded_[windowIndex]) {
    // Targets loaded from the file count as older than any reacted to in this run.
    for (auto& [k, v] : store.items())
      if (k != key)
        order.push_back(k);
    seeded_[windowIndex] = true;
  }
  order.remove(key);
  order.push_back(key);
  // The key just used sits at the back, so it survives: a 201st target drops the front one from
  // both the store and the list.
  while (order.size() > kTargets) {
    store.erase(order.front());
    order.pop_front();
  }
}

Json ReactionStores::retrieveEmojies(int windowIndex, const std::string& key) const {
  auto* store = storeOf(windowIndex);
  if (!store || !store->is_object())
    return Json::array();
  auto it = store->find(key);
  if (it == store->end() || !it->is_array())
    return Json::array();
  return Json::parse(it->dump());
}

}  // namespace lottamo
