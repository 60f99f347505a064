#include "client/lobby/GameSchedule.h"

#include <gtest/gtest.h>

#include "client/lobby/LobbyTestClient.h"

namespace lottamo {
namespace {

using namespace lobbytest;
using Ids = std::vector<std::string>;

constexpr const char* kDate = "2024-05-01";

Json runningGames(Json games, const std::string& serverDate = "2024-05-01 10:00:00") {
  return Json{{"data", std::move(games)}, {"date", serverDate}};
}

Json running(const std::string& id, double seconds, int campaign, int players = 0) {
  auto game = gameJson(id, seconds, players);
  game["campaignid"] = campaign;
  return game;
}

TEST(GameScheduleTest, FullListsDropStartedGamesFromRecordsAndTextAndAskAgainForAnEmptyKind) {
  LobbyTestClient client;
  client.connect();
  // The second game has under a second to go, which counts as started.
  client.deliver("CompleteGames",
                 completeGames(Json::array({gameJson("1", -60), gameJson("2", 0.5),
                                            gameJson("3", 120), gameJson("4", 300)}),
                               Json::array({gameJson("9", -5)}), "v7"));
  auto& schedule = *client.schedule;
  ASSERT_EQ(schedule.normalGamesGlobal.size(), 2u);
  EXPECT_EQ(schedule.normalGamesGlobal[0].schedule_id, "3");
  EXPECT_EQ(idsOf(schedule.normalGamesString), (Ids{"3", "4"}));
  EXPECT_TRUE(schedule.realprizeGamesGlobal.empty());
  EXPECT_EQ(schedule.realprizeGamesString, "[]");
  EXPECT_EQ(schedule.cacheId, "v7");
  EXPECT_EQ(client.lobby.last("normalgames"), (Ids{"3", "4"}));
  EXPECT_EQ(client.lobby.updatesOf("realprize"), 0u);
  EXPECT_EQ(client.lobby.placeholdersClosed, 1);
  EXPECT_TRUE(schedule.nextGameEnumeratorNormal.has_value());

  // The empty real-prize list asks for the lists again a tenth of a second later.
  client.advance(0.05);
  EXPECT_EQ(client.emittedCount("cachegames"), 0u);
  client.advance(0.06);
  EXPECT_EQ(client.emittedCount("cachegames"), 1u);

  // Going to the background keeps exactly what is in force.
  client.world.notifyPause(true);
  EXPECT_EQ(client.store->getString("gameCacheId", ""), "v7");
  EXPECT_EQ(idsOf(client.store->getString("normalGamesString", "")), (Ids{"3", "4"}));
  EXPECT_EQ(client.store->getString("realprizeGamesString", ""), "[]");
}

TEST(GameScheduleTest, TheFirstOpenShowsTheStoredScheduleWithoutTheGamesThatStartedMeanwhile) {
  LobbyTestClient client;
  client.store->setString("gameCacheId", "v3");
  client.store->setString(
      "normalGamesString",
      Json::array({gameJson("1", -600), gameJson("2", -1), gameJson("3", 90)}).dump());
  client.store->setString("realprizeGamesString", Json::array({gameJson("8", -30)}).dump());
  client.connect();
  auto& schedule = *client.schedule;
  EXPECT_EQ(schedule.cacheId, "v3");
  EXPECT_EQ(idsOf(schedule.normalGamesString), (Ids{"3"}));
  EXPECT_EQ(client.lobby.last("normalgames"), (Ids{"3"}));
  // Every stored real-prize game has started: nothing shown, the server is asked.
  EXPECT_EQ(client.lobby.updatesOf("realprize"), 0u);
  client.advance(0.2);
  EXPECT_EQ(client.emittedCount("cachegames"), 1u);
  // A reconnection without an error in between does not load the cache again.
  client.channel->fireClose();
  client.channel->fireOpen();
  client.advance(0.2);
  EXPECT_EQ(client.lobby.updatesOf("normalgames"), 1u);
}

TEST(GameScheduleTest, NoStoredClassicListMeansNoCacheAndNothingShown) {
  LobbyTestClient client;
  client.store->setString("realprizeGamesString", Json::array({gameJson("8", 300)}).dump());
  client.connect();
  client.advance(0.2);
  EXPECT_TRUE(client.lobby.shown.empty());
  EXPECT_TRUE(client.schedule->realprizeGamesGlobal.empty());
  EXPECT_EQ(client.emittedCount("cachegames"), 0u);
}

TEST(GameScheduleTest, LeavingBeforeAnythingWasLoadedKeepsTheStoredSchedule) {
  LobbyTestClient client;
  const auto stored = Json::array({gameJson("1", 600)}).dump();
  client.store->setString("gameCacheId", "v3");
  client.store->setString("normalGamesString", stored);
  client.world.notifyPause(true);
  client.world.notifyQuit();
  EXPECT_EQ(client.store->getString("normalGamesString", ""), stored);
  EXPECT_EQ(client.store->getString("gameCacheId", ""), "v3");
}

TEST(GameScheduleTest, EachTimerDropsItsGameAtTheStartAndAnEqualStartLeavesAtTheNextFrame) {
  LobbyTestClient client;
  client.connect();
  client.deliver(
      "CompleteGames",
      completeGames(Json::array({gameJson("1", 10), gameJson("2", 10), gameJson("3", 20)}),
                    Json::array({gameJson("9", 15)})));
  auto& schedule = *client.schedule;
  client.advance(9.5);
  EXPECT_EQ(schedule.normalGamesGlobal.size(), 3u);
  client.advance(0.6);
  EXPECT_EQ(client.lobby.last("normalgames"), (Ids{"2", "3"}));
  EXPECT_EQ(idsOf(schedule.normalGamesString), (Ids{"2", "3"}));
  client.advance(0.016);
  EXPECT_EQ(client.lobby.last("normalgames"), (Ids{"3"}));
  EXPECT_EQ(idsOf(schedule.normalGamesString), (Ids{"3"}));
  client.advance(5);
  EXPECT_TRUE(schedule.realprizeGamesGlobal.empty());
  EXPECT_FALSE(schedule.nextGameEnumeratorRealprize.has_value());
  EXPECT_EQ(client.lobby.last("realprize"), Ids{});
  // The last classic game goes; no timer is left and only running games would remain.
  client.advance(5);
  EXPECT_TRUE(schedule.normalGamesGlobal.empty());
  EXPECT_EQ(schedule.normalGamesString, "[]");
  EXPECT_FALSE(schedule.nextGameEnumeratorNormal.has_value());
  EXPECT_EQ(client.lobby.last("normalgames"), Ids{});
}

TEST(GameScheduleTest, AfterALongBackgroundStartedGamesLeaveOnePerFrame) {
  LobbyTestClient client;
  client.connect();
  client.world.notifyPause(false);  // the notice the app gets at launch
  client.deliver("CompleteGames", completeGames(Json::array({gameJson("1", 60), gameJson("2", 120),
                                                             gameJson("3", 180), gameJson("4", 240),
                                                             gameJson("5", 300)}),
                                                Json::array()));
  client.world.notifyPause(true);
  // Away for 200 s: no frames run while the app is in the background.
  client.clock->advance(seconds{200});
  client.lobby.shown.clear();
  client.world.notifyPause(false);
  EXPECT_EQ(client.lobby.last("normalgames"), (Ids{"1", "2", "3", "4", "5"}));
  std::vector<Ids> perFrame;
  for (int frame = 0; frame < 5; ++frame) {
    client.lobby.shown.clear();
    client.advance(0.016);
    perFrame.push_back(client.lobby.last("normalgames"));
  }
  EXPECT_EQ(perFrame,
            (std::vector<Ids>{{"2", "3", "4", "5"}, {"3", "4", "5"}, {"4", "5"}, {}, {}}));
  EXPECT_EQ(idsOf(client.schedule->normalGamesString), (Ids{"4", "5"}));
  EXPECT_TRUE(client.schedule->nextGameEnumeratorNormal.has_value());
}

TEST(GameScheduleTest, TheFirstForegroundNoticeRestartsNothing) {
  LobbyTestClient client;
  client.connect();
  client.deliver("CompleteGames",
                 completeGames(Json::array({gameJson("1", 60)}), Json::array({gameJson("9", 60)})));
  client.lobby.shown.clear();
  client.world.notifyPause(false);
  EXPECT_TRUE(client.lobby.shown.empty());
}

TEST(GameScheduleTest, RunningGamesSetTheServerOffsetOnceJoinAndLeadTheirRow) {
  LobbyTestClient client;
  client.connect();
  client.deliver("CompleteGames", completeGames(Json::array({gameJson("1", 120)}),
                                                Json::array({gameJson("9", 600)})));
  // The device runs 30 s ahead of the server.
  client.deliver("WorkingGames",
                 runningGames(Json::array({running("7", -100, 0, 2), running("8", -50, 10, 1)}),
                              "2024-05-01 09:59:30"));
  auto& vars = client.ctx->vars;
  EXPECT_DOUBLE_EQ(vars.timeDifference, 30);
  EXPECT_EQ(client.lobby.last("normalgames"), (Ids{"7", "1"}));
  EXPECT_EQ(client.lobby.last("realprize"), (Ids{"8", "9"}));
  EXPECT_EQ(client.emittedCount("join"), 2u);
  ASSERT_EQ(client.schedule->onGoingBingoGameList.size(), 2u);
  EXPECT_EQ(client.schedule->onGoingBingoGameList[1].game_type, Constants::TYPE_GAME_REAL);

  // The offset is kept for the rest of the run, and countdowns and timers use it: game 1 starts
  // at 10:02:00 by the server, 10:02:30 by the device.
  client.deliver("WorkingGames", runningGames(Json::array(), "2024-05-01 08:00:00"));
  EXPECT_DOUBLE_EQ(vars.timeDifference, 30);
  client.advance(149);
  EXPECT_EQ(client.schedule->normalGamesGlobal.size(), 1u);
  client.advance(1.5);
  EXPECT_TRUE(client.schedule->normalGamesGlobal.empty());
}

TEST(GameScheduleTest, RunningGamesReachAnEmptyRowWithoutAskingForLists) {
  LobbyTestClient client;
  client.connect();
  client.deliver("WorkingGames", runningGames(Json::array({running("7", -100, 0)})));
  client.advance(0.2);
  EXPECT_EQ(client.lobby.last("normalgames"), (Ids{"7"}));
  EXPECT_EQ(client.emittedCount("cachegames"), 0u);
}

TEST(GameScheduleTest, CountsReachOnlyTheFirstTenGamesButAllReachThePurchasePanel) {
  LobbyTestClient client;
  client.connect();
  Json classic = Json::array();
  for (int i = 1; i <= 11; ++i)
    classic.push_back(gameJson(std::to_string(i), 60.0 * i));
  client.deliver("CompleteGames", completeGames(classic, Json::array({gameJson("r1", 100)})));
  client.lobby.shown.clear();
  client.deliver("PlayersCount", Json{{std::string("11:") + kDate, 7},
                                      {std::string("2:") + kDate, "5"},
                                      {std::string("r1:") + kDate, 3}});
  auto& schedule = *client.schedule;
  EXPECT_EQ(schedule.normalGamesGlobal[1].no_of_players, 5);
  EXPECT_EQ(schedule.normalGamesGlobal[10].no_of_players, 0);
  EXPECT_EQ(schedule.realprizeGamesGlobal[0].no_of_players, 3);
  EXPECT_EQ(client.purchaseCounts, (Ids{"11:2024-05-01=7", "2:2024-05-01=5", "r1:2024-05-01=3"}));
  ASSERT_EQ(client.lobby.shown.size(), 2u);
  EXPECT_EQ(client.lobby.shown[0].players[1], 5);
  EXPECT_EQ(client.lobby.shown[1].players[0], 3);

  // Lists that arrive later take the held counts, the eleventh game's too.
  client.deliver("CompleteGames", completeGames(classic, Json::array()));
  EXPECT_EQ(schedule.normalGamesGlobal[10].no_of_players, 7);
  EXPECT_EQ(schedule.normalGamesGlobal[1].no_of_players, 5);
}

TEST(GameScheduleTest, CountsThatAreNotAnObjectChangeNothingButTheRowsAreShownAgain) {
  LobbyTestClient client;
  client.connect();
  client.deliver("CompleteGames", completeGames(Json::array({gameJson("1", 60, 4)}),
                                                Json::array({gameJson("9", 60)})));
  client.lobby.shown.clear();
  client.deliver("PlayersCount", Json::array({1, 2}));
  EXPECT_EQ(client.schedule->normalGamesGlobal[0].no_of_players, 4);
  EXPECT_EQ(client.lobby.shown.size(), 2u);
  EXPECT_EQ(client.schedule->playersCountGlobal, "[1,2]");
}

TEST(GameScheduleTest, OnePlayerCountGoesToTheRecordTheTileAndThePurchasePanel) {
  LobbyTestClient client;
  client.connect();
  client.deliver("CompleteGames",
                 completeGames(Json::array({gameJson("1", 60)}), Json::array({gameJson("9", 60)})));
  client.deliver("onlineplayers",
                 Json{{"scheduleId", 9}, {"gameDate", kDate}, {"onlinePlayers", 4}});
  EXPECT_EQ(client.schedule->realprizeGamesGlobal[0].no_of_players, 4);
  EXPECT_EQ(client.lobby.counts, (Ids{"9 2024-05-01 4"}));
  EXPECT_EQ(client.purchaseCounts, (Ids{"9:2024-05-01=4"}));
}

TEST(GameScheduleTest, AnUnreadableListLeavesTheSchedulePlayable) {
  LobbyTestClient client;
  client.connect();
  client.deliver("CompleteGames", completeGames(Json::array({gameJson("1", 60)}),
                                                Json::array({gameJson("9", 60)}), "good"));
  auto bad = gameJson("2", 90);
  bad["pattern"] = "x";
  client.deliver("CompleteGames",
                 completeGames(Json::array({gameJson("3", 60)}), Json::array({bad}), "bad"));
  client.deliver("CompleteGames", Json{{"gameList", "nothing"}});
  EXPECT_EQ(client.schedule->cacheId, "good");
  EXPECT_EQ(idsOf(client.schedule->normalGamesString), (Ids{"1"}));
  client.advance(61);
  EXPECT_TRUE(client.schedule->normalGamesGlobal.empty());
}

TEST(GameScheduleTest, SavedTicketCountsComeFromTheDevice) {
  LobbyTestClient client;
  client.store->setString("purchasedData", R"({"5#2024-05-01#10:00:00":3})");
  EXPECT_EQ(client.schedule->getSavedTicketCount("5", kDate, "10:00:00"), 3);
  EXPECT_EQ(client.schedule->getSavedTicketCount("6", kDate, "10:00:00"), 0);
}

}  // namespace
}  // namespace lottamo
