#pragma once
// One scheduled game of the day, classic or real-prize, as one element of a schedule list. A plain
// value holder: it parses its JSON and derives the local display texts once, nothing more.
#include <cstdint>
#include <string>
#include <string_view>

#include "client/records/DateTimeText.h"
#include "client/records/JsonRead.h"
#include "engine/platform/DeviceClock.h"

namespace lottamo {

class BingoGame {
 public:
  BingoGame() = default;
  // Not started (`status` false). The clock gives the device's time zone for the local texts.
  // Throws ParseFailure when "pattern" is not an integer text.
  template <JsonValue J>
  BingoGame(const J& json, std::int32_t game_type, const engine::DeviceClock& clock)
      : BingoGame(json, false, game_type, clock) {}
  template <JsonValue J>
  BingoGame(const J& json, bool status, std::int32_t game_type, const engine::DeviceClock& clock);

  bool getStatus() const { return status; }

  // "12/25/2019" gives "25-12-2019"; a text without two "/" is returned unchanged.
  static std::string format_date(std::string_view date_string);
  // "13:05:00" without marker gives "1:05 PM"; with a marker, hour:minute and the marker.
  // A text without ":" is returned unchanged.
  static std::string format_time(std::string_view time_string, std::string_view suffix);

  bool status = false;
  std::string game_name;
  std::int32_t ticket_cost = 0;
  std::int32_t no_of_players = 0;
  std::int32_t game_prize = 0;
  double game_win_cash = 0;
  std::string date_string;
  std::string time_string;
  UtcTime date_time{};
  LocalTime date_time_local{};
  // False when `date_string` + " " + `time_string` is not a date-time; the times then stay at the
  // epoch and the local texts empty, so such a game reads as long started.
  bool date_time_valid = false;
  std::string date_string_local;
  std::string time_string_local;
  std::string schedule_id;
  std::int32_t pattern = 0;
  std::string real_prize_url;
  std::int32_t daubAssist = 1;
  std::string real_prize_url_s3;
  std::string real_prize_sponsor_url;
  std::string real_prize_sponsor_url_s3;
  std::int32_t game_type = 0;

 private:
  void deriveLocalTexts(const engine::DeviceClock& clock);
};

}  // namespace lottamo
