/*
 * Turns one schedule element into a game record and works out the start time as the player's
 * device shows it. The constructor copies the JSON fields, then joins the date and time texts,
 * parses them as UTC, shifts them to the device's zone and formats the result. The two format
 * helpers are pure text functions and hand back what they cannot read.
 */
#include "client/records/BingoGame.h"

#include "client/records/TextParse.h"

namespace lottamo {

using namespace jsonread;

template <JsonValue J>
BingoGame::BingoGame(const J& json, bool status, std::int32_t game_type,
                     const engine::DeviceClock& clock)
    : status(status),
      game_name(text(json, "name")),
      ticket_cost(int32(json, "ticketprice")),
      no_of_players(int32(json, "players")),
      game_prize(int32(json, "winningcoins")),
      game_win_cash(float64(json, "winningmoney")),
      date_string(text(json, "gamedateutc")),
      time_string(text(json, "gametime")),
      schedule_id(text(json, "scheduleid")),
      pattern(strictInt32(json, "pattern")),
      real_prize_url(text(json, "realprize_url")),
      // Games from before daub assist existed carry no key and always allowed it.
      daubAssist(has(json, "daubAssist") ? int32(json, "daubAssist") : 1),
      real_prize_url_s3(text(json, "prize_url_s3")),
      real_prize_sponsor_url(text(json, "sponsor_url")),
      real_prize_sponsor_url_s3(text(json, "sponsor_url_s3")),
      game_type(game_type) {
  // Must come after the field initialisers, because it reads `date_string` and `time_string`.
  deriveLocalTexts(clock);
}

// The constructor's body is in this source file, so each JSON type that callers use needs an
// instantiation here or it will not link.
template BingoGame::BingoGame(const Json&, bool, std::int32_t, const engine::DeviceClock&);
template BingoGame::BingoGame(const JsonView&, bool, std::int32_t, const engine::DeviceClock&);

void BingoGame::deriveLocalTexts(const engine::DeviceClock& clock) {
  auto parsed = parseDateTime(date_string + " " + time_string);
  if (!parsed) {
    return;
  }
  date_time_valid = true;
  date_time = parsed->asUtc();
  date_time_local = toLocal(date_time, clock);
  const auto words = textparse::split(generalDateTimeText(date_time_local), ' ');
  const std::string marker = words.size() > 2 ? words[2] : "";
  date_string_local = format_date(words[0]);
  time_string_local = format_time(words.size() > 1 ? words[1] : "", marker);
}

std::string BingoGame::format_date(std::string_view date_string) {
  const auto parts = textparse::split(date_string, '/');
  if (parts.size() < 3) {
    return std::string(date_string);
  }
  return parts[1] + "-" + parts[0] + "-" + parts[2];
}

std::string BingoGame::format_time(std::string_view time_string, std::string_view suffix) {
  const auto parts = textparse::split(time_string, ':');
  if (parts.size() < 2) {
    return std::string(time_string);
  }
  const std::string& hourText = parts[0];
  const std::string& minute = parts[1];
  // With a marker the hour is taken as already in 12-hour form and is not converted.
  if (!suffix.empty()) {
    return hourText + ":" + minute + " " + std::string(suffix);
  }
  const auto hour = textparse::toInt32(hourText);
  if (!hour) {
    return std::string(time_string);
  }
  // Noon needs its own case: 12 is not above 12, so it would otherwise fall through to "AM".
  if (*hour == 12) {
    return "12:" + minute + " PM";
  }
  if (*hour > 12) {
    return std::to_string(*hour - 12) + ":" + minute + " PM";
  }
  if (*hour == 0) {
    return "12:" + minute + " AM";
  }
  // Morning hours keep their original text, so "09" stays "09:05 AM", whereas 13 is rebuilt from a
  // number and gives "1:05 PM".
  return hourText + ":" + minute + " AM";
}

}  // namespace lottamo
