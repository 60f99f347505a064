/*
 * Holds the constructor, which moves its by-value texts and lists into the fields, and the
 * building of the per-game key.
 */
#include "client/records/RandomCall.h"

#include <utility>

namespace lottamo {

RandomCall::RandomCall(std::vector<std::string> randomCallList,
                       std::vector<std::string> lastCallLists, std::int32_t scheduleId,
                       std::string gameDate, std::int32_t campaignId, std::int32_t callLength,
                       std::string bingoCalls)
    : randomCallList(std::move(randomCallList)),
      lastCallLists(std::move(lastCallLists)),
      scheduleId(scheduleId),
      gameDate(std::move(gameDate)),
      campaignId(campaignId),
      callLength(callLength),
      bingoCalls(std::move(bingoCalls)) {}

// Schedule 42 on "2020-01-05" gives "422020-01-05"; changing the form would miss calls filed under
// the old key.
std::string RandomCall::getGameUniqueId() const {
  return std::to_string(scheduleId) + gameDate;
}

}  // namespace lottamo
