#pragma once
// One won game in the player's prize list; a plain value holder.
#include <cstdint>
#include <string>

#include "client/records/JsonRead.h"

namespace lottamo {

struct PrizeList {
  PrizeList() = default;
  explicit PrizeList(const Json& json)
      : prize_claimed(jsonread::int32(json, "prize_claimed")),
        date(jsonread::text(json, "gamedate")),
        scheduleid(jsonread::int32(json, "sceduleid")),
        moneyClaimStatus(jsonread::int32(json, "money_claim")) {}

  std::int32_t prize_claimed = 0;
  std::string date;
  std::int32_t scheduleid = 0;
  std::int32_t moneyClaimStatus = 0;
};

}  // namespace lottamo
