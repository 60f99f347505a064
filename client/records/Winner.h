#pragma once
// One entry of the recent-winner lists; a plain value holder.
#include <cstdint>
#include <string>

#include "client/records/JsonRead.h"

namespace lottamo {

struct Winner {
  Winner() = default;
  explicit Winner(const Json& json);

  std::string name;
  std::int32_t gender = 0;
  std::int32_t campaignid = 0;
  std::string imageUrl;
  std::string gamedate;  // first word of "gamedate"
  std::string time;      // second word of "gamedate"; empty when it has none
  std::string dateAndString;
  std::int32_t numberOfBingo = 0;
};

}  // namespace lottamo
