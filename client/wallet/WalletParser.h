#pragma once
// The wallet's payloads of the REST service: the prize list, the claim answer, the gift list and
// the prize of a gift or daily gift. Stateless.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/records/Gift.h"
#include "client/records/PrizeList.h"

namespace lottamo {

// What a gift or a daily gift paid: coins and the money text as the server sent it ("2.5000").
struct GiftPrize {
  std::int32_t coins = 0;
  std::string money;
};

namespace ResultParser {

// The won games with money; none when the answer is not a list (a broken or foreign answer is
// not an empty list).
std::optional<std::vector<PrizeList>> parsePrizeList(const std::string& data);
// "success", "Already claimed", or "not claim" for any other answer.
std::string claimPrize(const std::string& data);
// The gifts the server holds for the player; none when the answer is not a list.
std::optional<std::vector<Gift>> ParseAllGifts(const std::string& data);
// A prize payload; none when the answer is not a JSON object.
std::optional<GiftPrize> parseGiftPrize(const std::string& data);

}  // namespace ResultParser
}  // namespace lottamo
