/*
 * Keeps four rankings sent by the server and shows them on the boards of the toppers window.
 * Arriving data replaces a stored list and, for today's and yesterday's, also updates the leader
 * shown outside the window; the boards themselves are not touched. Opening the window copies the
 * lists to the boards, and a moment later the pager moves to the wanted page. That order rests on
 * the delays: the window is active first, binding follows at 0.1 seconds and paging at 0.3.
 */
#include "client/lobby/MostWinnerHandler.h"

#include "client/lobby/ToppersBoard.h"
#include "client/lobby/WinnerParser.h"
#include "client/lobby/YesterdayTopperAd.h"
#include "client/media/GlobalImageHandler.h"
#include "client/records/FirstWord.h"

namespace lottamo {

// Invoke() finds a method by the name registered here, so renaming one means changing the string
// here and at its Invoke() call.
MostWinnerHandler::MostWinnerHandler() {
  registerMethod("showDailyToppers", [this] { showDailyToppers(); });
  registerMethod("showYtoppers", [this] { showYtoppers(); });
  registerMethod("closeToppers", [this] { closeToppers(); });
  registerMethod("bindDataToDailyWinnerPanel", [this] { bindDataToDailyWinnerPanel(); });
  registerMethod("bindDataToMWinnerPanel", [this] { bindDataToMWinnerPanel(); });
  registerMethod("bindDataToWeeklyWinnerPanel", [this] { bindDataToWeeklyWinnerPanel(); });
  registerMethod("gotoDailyWinners", [this] { gotoDailyWinners(); });
  registerMethod("gotoYesterdayWinners", [this] { gotoYesterdayWinners(); });
}

void MostWinnerHandler::getMostWinnersData(const Json& data) {
  setToListMostWinnersData(ResultParser::parseMostWinnerList(data));
}

void MostWinnerHandler::getWeeklyWinnersData(const Json& data) {
  setToListWeekWinnersData(ResultParser::parseMostWinnerList(data));
}

void MostWinnerHandler::getDailyWinnersData(const Json& data) {
  setToListDailyWinnersData(ResultParser::parseMostWinnerList(data));
}

void MostWinnerHandler::getYesterdayWinners(const Json& data) {
  setToListYesterdayWinnersData(ResultParser::parseMostWinnerList(data));
}

void MostWinnerHandler::setToListMostWinnersData(std::vector<MostBingoWinner> list) {
  MostWinnersList = std::move(list);
}

void MostWinnerHandler::setToListWeekWinnersData(std::vector<MostBingoWinner> list) {
  WeeklyWinnersList = std::move(list);
}

// An empty ranking still replaces the stored list, but the lobby keeps the last leader's name and
// picture. A leader without a picture address gets an avatar: the male one for gender 1, the
// female one for any other value.
void MostWinnerHandler::setToListDailyWinnersData(std::vector<MostBingoWinner> list) {
  DailyWinnersList = std::move(list);
  if (DailyWinnersList.empty())
    return;
  const auto& leader = DailyWinnersList.front();
  mostWinnerName->text = firstWord(leader.name);
  if (!leader.imageUrl.empty())
    images->imageHandler(leader.imageUrl, &*mostWinnerProfile);
  else
    (leader.gender == 1 ? maleAvatar : femaleAvatar).applyTo(*mostWinnerProfile);
}

// The first entry is taken as the topper, so the list must arrive in rank order. When it is empty,
// the topper record stays as it was.
void MostWinnerHandler::setToListYesterdayWinnersData(std::vector<MostBingoWinner> list) {
  YesterdayWinnerList = std::move(list);
  if (!YesterdayWinnerList.empty())
    YesterdayTopperAdCs->setData(YesterdayWinnerList.front());
}

// The page change waits 0.3 seconds, so the boards, bound at 0.1, are filled before the pager
// moves.
void MostWinnerHandler::showDailyToppers() {
  onClickDailyWinner();
  Invoke("gotoDailyWinners", kPageSeconds);
}

void MostWinnerHandler::showYtoppers() {
  onClickDailyWinner();
  Invoke("gotoYesterdayWinners", kPageSeconds);
}

void MostWinnerHandler::closeToppers() {
  winnerParent->SetActive(false);
}

// The window is activated before anything is bound. Yesterday's board is filled at once, the other
// three 0.1 seconds later, each from its list as it stands at that moment.
void MostWinnerHandler::onClickDailyWinner() {
  winnerParent->SetActive(true);
  Invoke("bindDataToMWinnerPanel", kBindSeconds);
  Invoke("bindDataToWeeklyWinnerPanel", kBindSeconds);
  bindDataToYesterDayWinnerPanel();
  Invoke("bindDataToDailyWinnerPanel", kBindSeconds);
}

void MostWinnerHandler::bindDataToYesterDayWinnerPanel() {
  yesterdayBoard->bind(YesterdayWinnerList);
}

void MostWinnerHandler::bindDataToDailyWinnerPanel() {
  dailyBoard->bind(DailyWinnersList);
}

void MostWinnerHandler::bindDataToMWinnerPanel() {
  weeklyBoard->bind(WeeklyWinnersList);
}

void MostWinnerHandler::bindDataToWeeklyWinnerPanel() {
  allTimeBoard->bind(MostWinnersList);
}

// With two pages, for example, nothing happens and the pager stays where it is.
void MostWinnerHandler::gotoDailyWinners() {
  if (ScrollSnapCs->pageCount() >= 3)
    ScrollSnapCs->goToScreen(kTodayPage);
}

void MostWinnerHandler::gotoYesterdayWinners() {
  if (ScrollSnapCs->pageCount() >= 3)
    ScrollSnapCs->goToScreen(kYesterdayPage);
}

}  // namespace lottamo
