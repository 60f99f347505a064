/*
 * Sends call messages over the scripted live channel and reads the ball, letter and number off the
 * lobby tiles. The fixture first delivers the running games, because a call can only be routed
 * once its game has a tile. The tests cover the right tile, calls that match no tile, and the
 * timing of the blink.
 */
#include <gtest/gtest.h>

#include "client/lobby/LobbyScript.h"
#include "engine/ui/Image.h"

namespace lottamo {
namespace {

using namespace lobbytest;

// The numbers are one comma-separated text holding the calls so far, the newest last.
Json calls(int scheduleId, const std::string& numbers, int campaign = 0) {
  return Json{{"randomcall",
               {{"randomCalls", numbers},
                {"scheduleId", scheduleId},
                {"gameDate", "2024-05-01"},
                {"campaignId", campaign}}}};
}

// Four running classic games on the first four tiles and one real-prize game, the lobby showing;
// calls arrive over the live channel as the server sends them to the games' rooms.
struct Preview : ::testing::Test {
  LobbyScript c;
  void SetUp() override {
    c.connect();
    Json running = Json::array();
    // Ids 10 to 13 land on classic tiles 0 to 3 in that order, so game 13 is tile 3. Game 20
    // carries campaign 10 and goes to the real-prize row.
    for (int i = 0; i < 4; ++i)
      running.push_back(c.running(std::to_string(10 + i), 30, 0, 2));
    running.push_back(c.running("20", 30, 10, 2));
    c.deliver("WorkingGames", workingGames(running, c.serverNow()));
  }
  std::string ball(const std::string& tile) { return tile + "/CallBall"; }
  std::string number(const std::string& tile) { return c.textOf(ball(tile) + "/Number"); }
  std::string letter(const std::string& tile) { return c.textOf(ball(tile) + "/Letter"); }
};

TEST_F(Preview, ACallShowsItsBallOnTheTileOfItsGameOnly) {
  // Only the last number counts: of "5,67" the tile shows 67, which falls under O (61 to 75).
  c.deliver("new_bingocalls", calls(13, "5,67"));
  const auto shown = classicTile(3);
  EXPECT_EQ(c.component<engine::Image>(ball(shown)).sprite, "ball_O");
  EXPECT_EQ(letter(shown), "O");
  EXPECT_EQ(number(shown), "67");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(number(classicTile(i)), "") << i;

  c.deliver("new_bingocalls_real", calls(20, "12", 10));
  EXPECT_EQ(number(realTile(0)), "12");
  EXPECT_EQ(letter(realTile(0)), "B");
  EXPECT_EQ(c.component<engine::Image>(ball(realTile(0))).sprite, "ball_B");
}

TEST_F(Preview, ACallOfAGameWithoutATileOrOfTheOtherKindChangesNothing) {
  c.deliver("new_bingocalls", calls(99, "44"));
  c.deliver("new_bingocalls", calls(20, "44"));  // a real-prize game's id among classic tiles
  c.deliver("new_bingocalls_real", calls(13, "44", 10));
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(number(classicTile(i)), "") << i;
  EXPECT_EQ(number(realTile(0)), "");
  // A 44 would have brought an N ball, so the unchanged B sprite shows that the call was not
  // applied.
  EXPECT_EQ(c.component<engine::Image>(ball(classicTile(3))).sprite, "ball_B");
}

// Counted from the first call, the ball is hidden at 0, 0.2 and 0.45 s, back at 0.55 s and still
// there at 1.05 s. The second call changes the number at once but causes no second blink.
TEST_F(Preview, TwoQuickCallsBlinkTheBallOnce) {
  const auto tile = ball(classicTile(0));
  ASSERT_TRUE(c.shown(tile));
  c.deliver("new_bingocalls", calls(10, "5"));
  EXPECT_FALSE(c.shown(tile));
  c.advance(0.2);
  c.deliver("new_bingocalls", calls(10, "5,20"));
  EXPECT_FALSE(c.shown(tile));
  EXPECT_EQ(number(classicTile(0)), "20");
  c.advance(0.25);
  EXPECT_FALSE(c.shown(tile));
  c.advance(0.1);
  EXPECT_TRUE(c.shown(tile));
  c.advance(0.5);
  EXPECT_TRUE(c.shown(tile));
}

}  // namespace
}  // namespace lottamo
