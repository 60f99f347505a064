#pragma once
// The calls made so far in one game, as built from a call payload. A plain value holder; the
// payload parse lives with the game page.
#include <cstdint>
#include <string>
#include <vector>

namespace lottamo {

class RandomCall {
 public:
  RandomCall() = default;
  RandomCall(std::vector<std::string> randomCallList, std::vector<std::string> lastCallLists,
             std::int32_t scheduleId, std::string gameDate, std::int32_t campaignId,
             std::int32_t callLength, std::string bingoCalls);

  std::int32_t getCampaignId() const { return campaignId; }
  std::int32_t getNumberOfCalls() const { return callLength; }
  const std::vector<std::string>& getRandomCalls() const { return randomCallList; }
  const std::vector<std::string>& getLastCalls() const { return lastCallLists; }
  const std::string& getBingoCalls() const { return bingoCalls; }
  // The key calls are filed under per game: schedule id and date with no separator.
  std::string getGameUniqueId() const;

  std::vector<std::string> randomCallList;
  std::vector<std::string> lastCallLists;
  std::int32_t scheduleId = 0;
  std::string gameDate;
  std::int32_t campaignId = 0;
  std::int32_t callLength = 0;
  std::string bingoCalls;
};

}  // namespace lottamo
