/*
 * Reads a UTC text, shifts it to device time and formats its words through BingoGame.
 */
#include "client/records/WinnerTimes.h"

#include "client/records/BingoGame.h"
#include "client/records/DateTimeText.h"
#include "client/records/TextParse.h"

namespace lottamo {

LocalDateAndTime localDateAndTime(const std::string& utcDateTime,
                                  const engine::DeviceClock& clock) {
  auto parsed = parseDateTime(utcDateTime);
  if (!parsed)
    return {};
  // The words are date, time and AM/PM mark; a missing second or third one is passed on as "".
  const auto words = textparse::split(generalDateTimeText(toLocal(parsed->asUtc(), clock)), ' ');
  return {
      BingoGame::format_date(words[0]),
      BingoGame::format_time(words.size() > 1 ? words[1] : "", words.size() > 2 ? words[2] : "")};
}

}  // namespace lottamo
