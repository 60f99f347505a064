#pragma once
// One chat line of the in-game or lobby chat; a plain value holder.
#include <cstdint>
#include <string>

#include "client/records/JsonRead.h"

namespace lottamo {

struct Sticker {
  Sticker() = default;
  explicit Sticker(const Json& json)
      : index(jsonread::int32(json, "index")),
        gameDate(jsonread::text(json, "gamedate")),
        gameScheduledID(jsonread::text(json, "scheduleid")),
        profileImageUrl(jsonread::text(json, "imageurl")),
        playerName(jsonread::text(json, "name")),
        gender(jsonread::int32(json, "gender")) {}

  std::int32_t index = 0;
  std::string gameDate;
  std::string gameScheduledID;
  std::string profileImageUrl;
  std::string playerName;
  std::int32_t gender = 0;
};

}  // namespace lottamo
