#pragma once
// The stores of the reactions received for the winners of windows 0, 1 and 2 (PersistentData
// keeps them and loads them from their files): under each target's key, the latest reactions,
// oldest first. A target keeps at most kPerTarget; a store keeps at most kTargets targets, the
// one least lately reacted to leaving first, so a long run cannot grow them without bound.
#include <array>
#include <cstddef>
#include <list>
#include <string>

#include "client/records/JsonRead.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"

namespace lottamo {

class PersistentData;

class ReactionStores : public engine::Component {
 public:
  static constexpr std::size_t kPerTarget = 25;
  static constexpr std::size_t kTargets = 200;

  engine::Required<PersistentData> PersistentDataCS{this, "PersistentDataCS"};

  // The key of a reaction's target: "playerPicUrl", "gameID" and "subWindow" as text.
  static std::string targetKey(const Json& reaction);

  // Stores a received reaction under its target (windows 0 to 2 only).
  void insertJSON(const Json& reaction);
  // The stored reactions of a target, oldest first; an empty array for none.
  Json retrieveEmojies(int windowIndex, const std::string& key) const;

 private:
  nlohmann::json* storeOf(int windowIndex) const;
  void touch(int windowIndex, const std::string& key, nlohmann::json& store);

  // Per store, its keys from the least to the most lately reacted to.
  std::array<std::list<std::string>, 3> recency_;
  std::array<bool, 3> seeded_{};
};

}  // namespace lottamo
