#pragma once
// The leaderboards' and recent winners' share of the live channel, on the "socket" object. While
// the game page is shown the lobby is not redrawn: the latest payload of each ranking and of the
// recent winners is held, and the flush applies each held payload once when the page is left.
// Otherwise a payload is applied as it comes, once. The countdowns' ends and the player's bingo
// count are applied at once.
#include <optional>
#include <string_view>

#include "client/records/JsonRead.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"

namespace lottamo {

class MostWinnerHandler;
class NumberOfBingos;
class RecentWinners;
class SocketHandler;
class WeeklyCounter;

class LeaderboardLiveEvents : public engine::Component {
 public:
  std::optional<Json> temp_MostBingoWinners;
  std::optional<Json> temp_WeeklyMostBingoWinners;
  std::optional<Json> temp_dailyMostBingos;
  std::optional<Json> temp_YesterdayWinners;
  std::optional<Json> temp_WinnerData;

  engine::Required<engine::GameObject> GameScenePage{this, "GameScenePage"};
  engine::Required<SocketHandler> socketHandler{this, "socketHandler"};
  engine::Required<MostWinnerHandler> mostWinnerHandler{this, "mostWinnerHandler"};
  engine::Required<RecentWinners> recentWinners{this, "recentWinners"};
  engine::Required<WeeklyCounter> weeklyCounter{this, "weeklyCounter"};
  engine::Required<NumberOfBingos> numberOfBingos{this, "numberOfBingos"};

  void Awake() override;

  void MostBingoWinners(const Json& e);
  void WeeklyMostBingoWinners(const Json& e);
  void dailyMostBingos(const Json& e);
  void YesterdayWinners(const Json& e);
  void WinnerData(const Json& e);
  void yesterdayTopper(const Json& e);
  void lastWeekTopper(const Json& e);
  void weeklyTimer(const Json& e);
  void dayStart(const Json& e);
  void bingoCount(const Json& e);

  // Applies what was held while the game page showed: the rankings, then the recent winners.
  void UpdateWinnerListUI();
  void UpdateWinnerdataUI();

 private:
  // Holds `e` while the game page shows, else applies it at once.
  template <typename Apply>
  void receive(std::optional<Json>& held, const Json& e, Apply apply);
  template <typename Apply>
  void flush(std::optional<Json>& held, Apply apply);
};

}  // namespace lottamo
