/*
 * Checks that the schedule parser drops started games, merges live player counts and refuses
 * payloads it cannot read. Each test sets a manual clock to the same scripted start, so whether a
 * game has started depends only on the offset given to gameJson.
 */
#include "client/lobby/ScheduleParser.h"

#include <gtest/gtest.h>

#include "client/lobby/LobbyScript.h"
#include "client/records/Constants.h"
#include "client/records/ParseFailure.h"

namespace lottamo {
namespace {

using lobbytest::gameJson;
using lobbytest::idsOf;
const auto kStart = testsupport::kScriptedStart;

TEST(ScheduleParserTest, StartedGamesLeaveRecordsAndTextAlikeWhereverTheyStand) {
  const engine::ManualDeviceClock clock(kStart);
  // Out of start order on purpose: the text must still match the records entry for entry.
  auto list = Json::array(
      {gameJson("1", -5), gameJson("2", 60, 2), gameJson("3", -1), gameJson("4", 120, 2)});
  // Only game 4 has a live count, under its countKey form. It becomes 9, while game 2 keeps the 2
  // it was received with.
  Json counts = {{"4:2024-05-01", "9"}};
  auto parsed =
      ResultParser::parseGamesUpTodate(list.dump(), Constants::TYPE_GAME_REAL, 0, clock, counts);
  ASSERT_EQ(parsed.games.size(), 2u);
  EXPECT_EQ(parsed.games[0].no_of_players, 2);
  EXPECT_EQ(parsed.games[1].no_of_players, 9);
  EXPECT_EQ(parsed.games[1].game_type, Constants::TYPE_GAME_REAL);
  EXPECT_FALSE(parsed.games[1].getStatus());
  EXPECT_EQ(idsOf(parsed.text), (std::vector<std::string>{"2", "4"}));
  // The text keeps the count as received.
  EXPECT_EQ(Json::parse(parsed.text)[1]["players"], 2);
}

TEST(ScheduleParserTest, EmptyTextIsAnEmptyListAndOtherTextIsRefused) {
  const engine::ManualDeviceClock clock(kStart);
  EXPECT_TRUE(ResultParser::parseGamesUpTodate("", 0, 0, clock, nullptr).games.empty());
  // Valid JSON that is not an array is refused just like the broken text below.
  EXPECT_THROW(ResultParser::parseGamesUpTodate("{\"a\":1}", 0, 0, clock, nullptr), ParseFailure);
  EXPECT_THROW(ResultParser::parseGamesUpTodate("[{", 0, 0, clock, nullptr), ParseFailure);
}

TEST(ScheduleParserTest, RunningGamesAreRealPrizeOnlyForCampaignTheNumberTen) {
  const engine::ManualDeviceClock clock(kStart);
  auto real = gameJson("1", -5);
  real["campaignid"] = 10;
  auto text = gameJson("2", -5);
  // The text "10" is not the number 10, so this game must come out as a normal one.
  text["campaignid"] = "10";
  auto classic = gameJson("3", -5);
  classic["campaignid"] = 0;
  auto games = ResultParser::parseOngoingGameList(
      Json{{"data", Json::array({real, text, classic})}, {"date", "2024-05-01 10:00:00"}}, clock);
  ASSERT_EQ(games.size(), 3u);
  EXPECT_EQ(games[0].game_type, Constants::TYPE_GAME_REAL);
  EXPECT_EQ(games[1].game_type, Constants::TYPE_GAME_NORMAL);
  EXPECT_EQ(games[2].game_type, Constants::TYPE_GAME_NORMAL);
  EXPECT_TRUE(games[0].getStatus());
  // A payload without a "data" array is an error, not an empty list.
  EXPECT_THROW(ResultParser::parseOngoingGameList(Json{{"date", "x"}}, clock), ParseFailure);
  // One game that does not name itself refuses the list: the games it leaves out still run.
  auto nameless = gameJson("4", -5);
  // An id may be text or a number, so an array does not name the game.
  nameless["scheduleid"] = Json::array({4});
  auto undated = gameJson("5", -5);
  undated.erase("gamedateutc");
  // Each bad game follows a good one, which shows that the whole list is refused and not just the
  // bad entry.
  for (const auto& bad : {nameless, undated})
    EXPECT_THROW(
        ResultParser::parseOngoingGameList(
            Json{{"data", Json::array({classic, bad})}, {"date", "2024-05-01 10:00:00"}}, clock),
        ParseFailure)
        << bad.dump();
}

}  // namespace
}  // namespace lottamo
