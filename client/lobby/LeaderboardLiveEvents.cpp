/*
 * Routes ranking and winner messages from the socket to the lobby's widgets. Awake() ties each
 * event name to a handler; rankings and recent winners go through receive(), which applies a
 * payload or parks it in that event's slot, and UpdateWinnerListUI() later empties the slots
 * through flush(). Both ways end in the same widget call, so a change to one must be made to the
 * other. The timers and the bingo count bypass the slots.
 */
#include "client/lobby/LeaderboardLiveEvents.h"

#include "client/game/NumberOfBingos.h"
#include "client/lobby/MostWinnerHandler.h"
#include "client/lobby/RecentWinners.h"
#include "client/lobby/WeeklyCounter.h"
#include "client/lobby/WinnerParser.h"
#include "client/net/SocketHandler.h"

namespace lottamo {

void LeaderboardLiveEvents::Awake() {
  auto on = [this](std::string_view event, void (LeaderboardLiveEvents::*handler)(const Json&)) {
    // The view is turned into a Json first, because a handler may keep the payload in its slot
    // long after the event is over.
    socketHandler->setEventHandler(
        event, [this, handler](const JsonView& e) { (this->*handler)(e.toJson()); });
  };
  on("MostBingos", &LeaderboardLiveEvents::MostBingoWinners);
  on("WeeklyMostBingos", &LeaderboardLiveEvents::WeeklyMostBingoWinners);
  on("DailyMostBingos", &LeaderboardLiveEvents::dailyMostBingos);
  on("YesterdayWinners", &LeaderboardLiveEvents::YesterdayWinners);
  on("WinnerData", &LeaderboardLiveEvents::WinnerData);
  on("YesterdayTopper", &LeaderboardLiveEvents::yesterdayTopper);
  on("LastWeekTopper", &LeaderboardLiveEvents::lastWeekTopper);
  on("WeekStart", &LeaderboardLiveEvents::weeklyTimer);
  on("DayStart", &LeaderboardLiveEvents::dayStart);
  on("NumberOfBingos", &LeaderboardLiveEvents::bingoCount);
}

template <typename Apply>
void LeaderboardLiveEvents::receive(std::optional<Json>& held, const Json& e, Apply apply) {
  // A later payload replaces the one already held: three updates of a ranking during a game leave
  // only the third to apply.
  if (GameScenePage->activeInHierarchy()) {
    held = e;
    return;
  }
  // Applied now, so the flush must not apply it again.
  held.reset();
  apply(e);
}

template <typename Apply>
void LeaderboardLiveEvents::flush(std::optional<Json>& held, Apply apply) {
  if (!held)
    return;
  // Moving the value out leaves the optional engaged, so without the reset the next flush would
  // apply a moved-from payload. Resetting before the call also means the slot is already empty
  // while the widget works.
  auto payload = std::move(*held);
  held.reset();
  apply(payload);
}

void LeaderboardLiveEvents::MostBingoWinners(const Json& e) {
  receive(temp_MostBingoWinners, e,
          [this](const Json& p) { mostWinnerHandler->getMostWinnersData(p); });
}

void LeaderboardLiveEvents::WeeklyMostBingoWinners(const Json& e) {
  receive(temp_WeeklyMostBingoWinners, e,
          [this](const Json& p) { mostWinnerHandler->getWeeklyWinnersData(p); });
}

void LeaderboardLiveEvents::dailyMostBingos(const Json& e) {
  receive(temp_dailyMostBingos, e,
          [this](const Json& p) { mostWinnerHandler->getDailyWinnersData(p); });
}

void LeaderboardLiveEvents::YesterdayWinners(const Json& e) {
  receive(temp_YesterdayWinners, e,
          [this](const Json& p) { mostWinnerHandler->getYesterdayWinners(p); });
}

void LeaderboardLiveEvents::WinnerData(const Json& e) {
  receive(temp_WinnerData, e, [this](const Json& p) { recentWinners->applyWinnerData(p); });
}

void LeaderboardLiveEvents::yesterdayTopper(const Json& e) {
  // Read, as the lists are; nothing shows it beyond yesterday's board.
  (void)ResultParser::parseMostWinnerList(e);
}

void LeaderboardLiveEvents::lastWeekTopper(const Json& e) {
  (void)ResultParser::parseMostWinnerList(e);
}

void LeaderboardLiveEvents::weeklyTimer(const Json& e) {
  weeklyCounter->getDateFromServer(e);
}

void LeaderboardLiveEvents::dayStart(const Json& e) {
  weeklyCounter->getOneDayTimerFromServer(e);
}

void LeaderboardLiveEvents::bingoCount(const Json& e) {
  numberOfBingos->numberOfBingos(jsonread::text(e, "numberOfBingos"));
}

void LeaderboardLiveEvents::UpdateWinnerListUI() {
  flush(temp_WeeklyMostBingoWinners,
        [this](const Json& p) { mostWinnerHandler->getWeeklyWinnersData(p); });
  flush(temp_dailyMostBingos, [this](const Json& p) { mostWinnerHandler->getDailyWinnersData(p); });
  flush(temp_YesterdayWinners,
        [this](const Json& p) { mostWinnerHandler->getYesterdayWinners(p); });
  flush(temp_MostBingoWinners, [this](const Json& p) { mostWinnerHandler->getMostWinnersData(p); });
  // The recent winners have a flush of their own that can be called separately; if that has
  // already run, the slot is empty and this does nothing.
  UpdateWinnerdataUI();
}

void LeaderboardLiveEvents::UpdateWinnerdataUI() {
  flush(temp_WinnerData, [this](const Json& p) { recentWinners->applyWinnerData(p); });
}

}  // namespace lottamo
