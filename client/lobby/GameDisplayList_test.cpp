/*
 * Checks which games reach a row of tiles, and in what order, by their schedule ids. A helper
 * builds numbered games around a fixed clock, a table of cases varies how many of each sort there
 * are, and a second test varies only the offset between server and device.
 */
#include "client/lobby/GameDisplayList.h"

#include <gtest/gtest.h>

#include "client/lobby/LobbyScript.h"
#include "client/records/Constants.h"

namespace lottamo {
namespace {

using lobbytest::gameJson;
const auto kStart = testsupport::kScriptedStart;

// The first four fields are counts of games to build; expected lists the ids in tile order.
struct DisplayCase {
  int runningClassic;
  int runningAhead;  // running classic games whose start the device still sees ahead
  int runningReal;
  int upcoming;
  std::vector<std::string> expected;
};

// Ids count from 1, so prefix "r" and count 3 give r1, r2, r3. A negative seconds value puts the
// start before the scripted time, a positive one after it.
std::vector<BingoGame> games(const std::string& prefix, int count, double seconds, bool running,
                             std::int32_t type, const engine::DeviceClock& clock) {
  std::vector<BingoGame> out;
  for (int i = 1; i <= count; ++i)
    out.emplace_back(gameJson(prefix + std::to_string(i), seconds), running, type, clock);
  return out;
}

TEST(GameDisplayListTest, RunningGamesOfTheKindFirstThenUpcomingUpToTen) {
  // The third case fills the row exactly, so its one upcoming game must not appear; the fourth
  // proves that left-out games take up no tile.
  const DisplayCase cases[] = {
      {12, 0, 0, 5, {"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10"}},
      {3, 0, 0, 8, {"r1", "r2", "r3", "u1", "u2", "u3", "u4", "u5", "u6", "u7"}},
      {10, 0, 0, 1, {"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10"}},
      {1, 2, 2, 2, {"r1", "u1", "u2"}},
      {0, 0, 4, 0, {}},
      {0, 0, 0, 3, {"u1", "u2", "u3"}},
  };
  const engine::ManualDeviceClock clock(kStart);
  for (auto& c : cases) {
    auto running = games("r", c.runningClassic, -30, true, Constants::TYPE_GAME_NORMAL, clock);
    // Put in front of the eligible games, so the function has to pass over them to reach r1 rather
    // than stop at the first one it rejects.
    for (auto& g : games("a", c.runningAhead, 30, true, Constants::TYPE_GAME_NORMAL, clock))
      running.insert(running.begin(), g);
    for (auto& g : games("x", c.runningReal, -30, true, Constants::TYPE_GAME_REAL, clock))
      running.insert(running.begin(), g);
    auto upcoming = games("u", c.upcoming, 60, false, Constants::TYPE_GAME_NORMAL, clock);
    std::vector<std::string> ids;
    for (auto& g :
         makeCompleteGamesListImproved(running, upcoming, Constants::TYPE_GAME_NORMAL, 0, clock))
      ids.push_back(g.schedule_id);
    EXPECT_EQ(ids, c.expected) << c.runningClassic << " running, " << c.upcoming << " upcoming";
  }
}

TEST(GameDisplayListTest, TheServerOffsetDecidesWhetherARunningGameHasStarted) {
  const engine::ManualDeviceClock clock(kStart);
  auto running = games("r", 1, -20, true, Constants::TYPE_GAME_NORMAL, clock);
  // The device is 30 s ahead: a game the server started 20 s ago starts 10 s from now for it.
  EXPECT_TRUE(
      makeCompleteGamesListImproved(running, {}, Constants::TYPE_GAME_NORMAL, 30, clock).empty());
  // With an offset of 10 s the same game started 10 s ago for the device, so it is shown.
  EXPECT_EQ(
      makeCompleteGamesListImproved(running, {}, Constants::TYPE_GAME_NORMAL, 10, clock).size(),
      1u);
}

}  // namespace
}  // namespace lottamo
