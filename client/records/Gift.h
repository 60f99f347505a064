/*
 * Copies four members out of a server JSON object at construction, so that object need not outlive
 * the record.
 */
#pragma once
// One gift-box entry; a plain value holder.
#include <cstdint>
#include <string>

#include "client/records/JsonRead.h"

namespace lottamo {

class Gift {
 public:
  Gift() = default;
  // No key is required: a missing one, or json that is not an object, leaves 0 or an empty text.
  explicit Gift(const Json& json)
      : coins(jsonread::int32(json, "coins")),
        money(jsonread::text(json, "money")),
        scheduleid(jsonread::int32(json, "scheduleid")),
        gamedate(jsonread::text(json, "gamedate")) {}

  std::int32_t GetCoins() const { return coins; }
  const std::string& GetMoney() const { return money; }
  std::int32_t GetScheduleid() const { return scheduleid; }
  const std::string& GetGameDate() const { return gamedate; }

  std::int32_t coins = 0;
  std::string money;
  std::int32_t scheduleid = 0;
  std::string gamedate;
};

}  // namespace lottamo
