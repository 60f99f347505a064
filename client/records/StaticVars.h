#pragma once
// The client's session state: plain fields, set and read directly, never persisted. Each client
// instance owns one (inside its session context), so one process can host several clients.
// An empty optional is a text that has not been written yet, which is not the same as "".
#include <cstdint>
#include <optional>
#include <string>

namespace lottamo {

struct StaticVars {
  std::optional<std::string> appDetails;
  std::optional<std::string> currentGameKey;
  std::string currentGameID;
  std::string currentGameDate;
  std::string currentGameScheduleId;
  // The game id whose bingo claim the server accepted, so its win is known without the event.
  std::string acceptedClaimGameID;
  // The game of the last bingo claim sent and the connection id it went with: the winner event
  // names that id, even when the channel broke and came back with another in between.
  std::string claimGameID;
  std::string claimSocketId;
  std::int32_t numberOfTicketsPurchased = 0;
  std::int32_t numberOfTicketsSelected = 0;
  double timeDifference = 0;  // device UTC minus server UTC, seconds
  std::optional<std::string> loginType;
  std::int32_t campaignId = 0;
  std::int32_t winCoins = 0;
  double winCash = 0;
  std::int32_t ticketPrice = 0;
  std::int32_t totalBingoCalls = 0;
  std::optional<std::string> gameTime;
  std::optional<std::string> gameScheduleID;
  float realGameScrollRectScrollValue = 0;
  float normalGameScrollRectScrollValue = 0;
  std::int32_t openedWinnerWindow = 0;
  std::optional<std::string> topperImageImageUrl;
  std::int32_t subWindow = 0;
  std::optional<std::string> emojiChat_gameID;
  std::optional<std::string> URL_with_gameID;
  std::int32_t isdaubAssist = 0;
  std::int32_t localDataClearExpireDate = 7;  // days
  float thresHoldvalue = 0;
  std::optional<std::string> GameDate_for_gift;
  std::optional<std::string> ScheduleID_for_gift;
  std::int32_t RewardedVideoValue = 0;
  bool isCardPurchased = false;
};

}  // namespace lottamo
