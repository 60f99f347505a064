/*
 * Checks how a schedule element becomes a game: its local display texts, its UTC and local times,
 * its field conversions and its strict pattern. Each test builds the game with a manual clock
 * whose zone offset is fixed, so the results do not depend on the machine's own time zone. The
 * format helpers are also called directly, for inputs that a parsed date would not produce.
 */
#include "client/records/BingoGame.h"

#include <gtest/gtest.h>

#include "client/records/Constants.h"
#include "client/records/ParseFailure.h"
#include "engine/platform/ManualDeviceClock.h"

namespace lottamo {
namespace {

using namespace std::chrono;

// The pattern is included because the constructor throws without it, which would hide what the
// date and time do.
Json gameAt(const std::string& date, const std::string& time) {
  return Json{{"gamedateutc", date}, {"gametime", time}, {"pattern", "3"}};
}

struct DisplayCase {
  seconds offset;
  std::string date;
  std::string time;
  std::string dateLocal;
  std::string timeLocal;
};

// Covers each branch of the 12-hour conversion: midnight, morning, noon and afternoon. Morning
// hours keep their leading zero ("09:05 AM") and afternoon hours have none ("1:05 PM").
TEST(BingoGameTest, LocalDisplayTexts) {
  const DisplayCase cases[] = {
      {seconds{0}, "2019-12-25", "13:05:00", "25-12-2019", "1:05 PM"},
      {seconds{0}, "2019-12-25", "00:30:00", "25-12-2019", "12:30 AM"},
      {seconds{0}, "2019-12-25", "12:00:00", "25-12-2019", "12:00 PM"},
      {seconds{0}, "2019-12-25", "09:05:00", "25-12-2019", "09:05 AM"},
      {seconds{0}, "2019-12-25", "23:59:59", "25-12-2019", "11:59 PM"},
      {hours{5} + minutes{30}, "2019-12-25", "13:05:00", "25-12-2019", "6:35 PM"},
      // Crosses midnight into the next local day.
      {hours{5} + minutes{30}, "2019-12-25", "20:00:00", "26-12-2019", "01:30 AM"},
      // And back into the previous day and year.
      {hours{-5}, "2020-01-01", "03:00:00", "31-12-2019", "10:00 PM"},
  };
  for (const auto& c : cases) {
    // Only the offset matters to these texts, so the clock's first argument is left at its
    // default.
    const engine::ManualDeviceClock clock({}, c.offset);
    const BingoGame game(gameAt(c.date, c.time), Constants::TYPE_GAME_NORMAL, clock);
    EXPECT_EQ(game.date_string_local, c.dateLocal) << c.date << " " << c.time << " " << c.offset;
    EXPECT_EQ(game.time_string_local, c.timeLocal) << c.date << " " << c.time << " " << c.offset;
  }
}

TEST(BingoGameTest, DateTimeIsUtcAndLocalIsShiftedByTheDeviceZone) {
  const engine::ManualDeviceClock clock({}, hours{5} + minutes{30});
  const BingoGame game(gameAt("2019-12-25", "20:00:00"), Constants::TYPE_GAME_REAL, clock);
  ASSERT_TRUE(game.date_time_valid);
  EXPECT_EQ(game.date_time, sys_days{2019y / 12 / 25} + hours{20});
  // 20:00 plus 5:30 is 25:30, which is 01:30 on the 26th; the UTC value above keeps the 25th.
  EXPECT_EQ(game.date_time_local, local_days{2019y / 12 / 26} + hours{1} + minutes{30});
}

TEST(BingoGameTest, UnreadableStartLeavesTimesEmptyWithoutFailing) {
  const engine::ManualDeviceClock clock({}, seconds{0});
  // The pattern is a JSON number here and a text in `gameAt`; both forms are accepted.
  const BingoGame game(Json{{"pattern", 1}}, Constants::TYPE_GAME_NORMAL, clock);
  EXPECT_FALSE(game.date_time_valid);
  EXPECT_EQ(game.date_time, UtcTime{});
  EXPECT_EQ(game.date_string_local, "");
  EXPECT_EQ(game.time_string_local, "");
}

TEST(BingoGameTest, ReadsEveryField) {
  const engine::ManualDeviceClock clock({}, seconds{0});
  // The JSON types are mixed on purpose: "20" as a text must become the number 20, and the number
  // 42 must become the text "42".
  const Json json = Json::parse(R"({
    "name": "Morning", "ticketprice": "20", "players": 7, "winningcoins": 500,
    "winningmoney": "2.5", "gamedateutc": "2019-12-25", "gametime": "13:05:00",
    "scheduleid": 42, "pattern": "7", "realprize_url": "p.png", "daubAssist": 0,
    "prize_url_s3": "https://s3/p.png", "sponsor_url": "s.png", "sponsor_url_s3": "https://s3/s.png"
  })");
  const BingoGame game(json, true, Constants::TYPE_GAME_REAL, clock);
  EXPECT_TRUE(game.getStatus());
  EXPECT_EQ(game.game_name, "Morning");
  EXPECT_EQ(game.ticket_cost, 20);
  EXPECT_EQ(game.no_of_players, 7);
  EXPECT_EQ(game.game_prize, 500);
  EXPECT_DOUBLE_EQ(game.game_win_cash, 2.5);
  EXPECT_EQ(game.date_string, "2019-12-25");
  EXPECT_EQ(game.time_string, "13:05:00");
  EXPECT_EQ(game.schedule_id, "42");
  EXPECT_EQ(game.pattern, 7);
  EXPECT_EQ(game.real_prize_url, "p.png");
  EXPECT_EQ(game.daubAssist, 0);
  EXPECT_EQ(game.real_prize_url_s3, "https://s3/p.png");
  EXPECT_EQ(game.real_prize_sponsor_url, "s.png");
  EXPECT_EQ(game.real_prize_sponsor_url_s3, "https://s3/s.png");
  EXPECT_EQ(game.game_type, Constants::TYPE_GAME_REAL);
  // The constructor without a status argument passes false on, even for the same JSON.
  EXPECT_FALSE(BingoGame(json, Constants::TYPE_GAME_REAL, clock).getStatus());
}

TEST(BingoGameTest, DaubAssistDefaultsToOnOnlyWhenAbsent) {
  const engine::ManualDeviceClock clock({}, seconds{0});
  // A zero turns the assist off whether it comes as a number or as a text, so only the missing key
  // may give 1.
  const std::pair<Json, int> cases[] = {
      {Json::object(), 1},
      {Json{{"daubAssist", 0}}, 0},
      {Json{{"daubAssist", "0"}}, 0},
      {Json{{"daubAssist", 1}}, 1},
  };
  // The pair is copied, not referenced, because the loop adds a key to the JSON and the table is
  // const.
  for (auto [json, expected] : cases) {
    json["pattern"] = "1";
    EXPECT_EQ(BingoGame(json, 0, clock).daubAssist, expected) << json.dump();
  }
}

// A missing key, a word and a fraction are all refused: 2.5 is not cut down to 2. The large whole
// number must come back exact.
TEST(BingoGameTest, PatternIsStrict) {
  const engine::ManualDeviceClock clock({}, seconds{0});
  EXPECT_THROW(BingoGame(Json::object(), 0, clock), ParseFailure);
  EXPECT_THROW(BingoGame(Json{{"pattern", "five"}}, 0, clock), ParseFailure);
  EXPECT_THROW(BingoGame(Json{{"pattern", 2.5}}, 0, clock), ParseFailure);
  EXPECT_EQ(BingoGame(Json{{"pattern", 33554431}}, 0, clock).pattern, 33554431);
}

TEST(BingoGameTest, FormatHelpersOnTheirOwn) {
  EXPECT_EQ(BingoGame::format_date("12/25/2019"), "25-12-2019");
  EXPECT_EQ(BingoGame::format_date("2019-12-25"), "2019-12-25");
  EXPECT_EQ(BingoGame::format_time("1:05:00", "PM"), "1:05 PM");
  EXPECT_EQ(BingoGame::format_time("13:05", ""), "1:05 PM");
  EXPECT_EQ(BingoGame::format_time("1305", ""), "1305");
  // An hour that is not a number returns the whole text, seconds included, and not a
  // half-formatted time.
  EXPECT_EQ(BingoGame::format_time("xx:05:00", ""), "xx:05:00");
}

}  // namespace
}  // namespace lottamo
