#pragma once
// The toppers window and its four lists (yesterday's, today's, this week's and all-time toppers,
// pages 0 to 3 of a snapping pager), today's leader in the lobby and the record of yesterday's
// topper. The lists follow the server's rankings; the boards show them as they were when the
// window was last opened.
#include <vector>

#include "client/records/JsonRead.h"
#include "client/records/MostBingoWinner.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"

namespace lottamo {

class GlobalImageHandler;
class ToppersBoard;
class YesterdayTopperAd;

class MostWinnerHandler : public engine::Component {
 public:
  static constexpr int kYesterdayPage = 0;
  static constexpr int kTodayPage = 1;
  static constexpr double kBindSeconds = 0.1;
  static constexpr double kPageSeconds = 0.3;

  std::vector<MostBingoWinner> YesterdayWinnerList;
  std::vector<MostBingoWinner> DailyWinnersList;
  std::vector<MostBingoWinner> WeeklyWinnersList;
  std::vector<MostBingoWinner> MostWinnersList;

  engine::Required<ToppersBoard> yesterdayBoard{this, "yesterdayBoard"};
  engine::Required<ToppersBoard> dailyBoard{this, "dailyBoard"};
  engine::Required<ToppersBoard> weeklyBoard{this, "weeklyBoard"};
  engine::Required<ToppersBoard> allTimeBoard{this, "allTimeBoard"};
  engine::Required<engine::GameObject> winnerParent{this, "winnerParent"};
  engine::Required<engine::ScrollSnap> ScrollSnapCs{this, "ScrollSnapCs"};
  engine::Required<engine::Text> mostWinnerName{this, "mostWinnerName"};
  engine::Required<engine::Image> mostWinnerProfile{this, "mostWinnerProfile"};
  engine::Required<YesterdayTopperAd> YesterdayTopperAdCs{this, "YesterdayTopperAdCs"};
  engine::Required<GlobalImageHandler> images{this, "images"};
  engine::Sprite maleAvatar;
  engine::Sprite femaleAvatar;

  MostWinnerHandler();

  void getMostWinnersData(const Json& data);
  void getWeeklyWinnersData(const Json& data);
  void getDailyWinnersData(const Json& data);
  void getYesterdayWinners(const Json& data);
  void setToListMostWinnersData(std::vector<MostBingoWinner> list);
  void setToListWeekWinnersData(std::vector<MostBingoWinner> list);
  void setToListDailyWinnersData(std::vector<MostBingoWinner> list);
  void setToListYesterdayWinnersData(std::vector<MostBingoWinner> list);

  // Scene controls: open the window on today's board, or on yesterday's.
  void showDailyToppers();
  void showYtoppers();
  void closeToppers();
  void onClickDailyWinner();
  void bindDataToYesterDayWinnerPanel();
  void bindDataToDailyWinnerPanel();
  void bindDataToMWinnerPanel();       // the weekly board
  void bindDataToWeeklyWinnerPanel();  // the all-time board
  // The pager, when it has three pages or more.
  void gotoDailyWinners();
  void gotoYesterdayWinners();
};

}  // namespace lottamo
