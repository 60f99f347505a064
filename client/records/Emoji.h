#pragma once
// One emoji sent in a winner or topper window; a plain value holder. The type keeps the
// protocol's lower-case name.
#include <cstdint>
#include <string>

#include "client/records/JsonRead.h"

namespace lottamo {

struct emoji {
  emoji() = default;
  explicit emoji(const Json& json)
      : playerPicUrl(jsonread::text(json, "playerPicUrl")),
        proPicUrl(jsonread::text(json, "proPicUrl")),
        gender(jsonread::int32(json, "gender")),
        name(jsonread::text(json, "name")),
        windowIndex(jsonread::int32(json, "windowIndex")),
        emojiIndex(jsonread::int32(json, "emojiIndex")),
        gameID(jsonread::text(json, "gameID")),
        subWindow(jsonread::int32(json, "subWindow")),
        scheduleID(jsonread::text(json, "scheduleID")) {}

  std::string playerPicUrl;
  std::string proPicUrl;
  std::int32_t gender = 0;
  std::string name;
  std::int32_t windowIndex = 0;
  std::int32_t emojiIndex = 0;  // 1-based
  std::string gameID;
  std::int32_t subWindow = 0;
  std::string scheduleID;
};

}  // namespace lottamo
