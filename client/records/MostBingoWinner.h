/*
 * Fills one row from a server JSON object, with 0 or an empty text for what is absent.
 */
#pragma once
// One row of a toppers board; a plain value holder.
#include <cstdint>
#include <string>

#include "client/records/JsonRead.h"

namespace lottamo {

struct MostBingoWinner {
  MostBingoWinner() = default;
  // Two keys differ from their fields: proPicUrl fills imageUrl, and numberOfBingos fills
  // numberOfBingo.
  explicit MostBingoWinner(const Json& json)
      : gender(jsonread::int32(json, "gender")),
        name(jsonread::text(json, "name")),
        imageUrl(jsonread::text(json, "proPicUrl")),
        numberOfBingo(jsonread::int32(json, "numberOfBingos")),
        rank(jsonread::int32(json, "rank")),
        money(jsonread::float32(json, "money")) {}

  std::int32_t gender = 0;
  std::string name;
  std::string imageUrl;
  std::int32_t numberOfBingo = 0;
  std::int32_t rank = 0;
  // Kept as a number, unlike Gift's money, so non-numeric text becomes 0.
  float money = 0;
};

}  // namespace lottamo
