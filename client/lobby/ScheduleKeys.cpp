/*
 * Joins a schedule id, a game date and, for tickets, a game time into text keys that differ only
 * in their separators.
 */
#include "client/lobby/ScheduleKeys.h"

namespace lottamo {

std::string countKey(const std::string& scheduleId, const std::string& gameDate) {
  return scheduleId + ":" + gameDate;
}

std::string tileKey(const std::string& scheduleId, const std::string& gameDate) {
  // Id 4 on 2024-05-01 gives 42024-05-01.
  return scheduleId + gameDate;
}

std::string tileKey(const BingoGame& game) {
  return tileKey(game.schedule_id, game.date_string);
}

std::string ticketKey(const std::string& scheduleId, const std::string& gameDate,
                      const std::string& gameTime) {
  return scheduleId + "#" + gameDate + "#" + gameTime;
}

}  // namespace lottamo
