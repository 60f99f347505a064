#include "client/lobby/GameSchedule.h"

#include <gtest/gtest.h>

#include "client/lobby/LobbyScript.h"
#include "client/records/Constants.h"
#include "client/tickets/TicketPurchaseController.h"

namespace lottamo {
namespace {

using namespace lobbytest;
using Ids = std::vector<std::string>;

constexpr const char* kDate = "2024-05-01";
constexpr const char* kPagePlayers = "MainCanvas/TicketPage/Players";

// The device's clock moves while no frame runs, as in a frame that takes long: only what is drawn
// anew in the next frame shows the new time, so a tile's countdown tells whether its row was
// bound again.
void clockJumps(LobbyScript& c, int seconds) {
  c.clock().advance(std::chrono::seconds(seconds));
}

TEST(GameSchedule, FullListsDropStartedGamesFromRecordsAndTextAndAskAgainForAnEmptyKind) {
  LobbyScript c;
  c.connect();
  EXPECT_TRUE(c.shown(std::string(kLobby) + "/Placeholders/Placeholder0"));
  // The second game has under a second to go, which counts as started.
  c.deliver("CompleteGames", completeGames(Json::array({c.game("1", -60), c.game("2", 0.5),
                                                        c.game("3", 120), c.game("4", 300)}),
                                           Json::array({c.game("9", -5)}), "v7"));
  auto& schedule = c.schedule();
  ASSERT_EQ(schedule.normalGamesGlobal.size(), 2u);
  EXPECT_EQ(schedule.normalGamesGlobal[0].schedule_id, "3");
  EXPECT_EQ(idsOf(schedule.normalGamesString), (Ids{"3", "4"}));
  EXPECT_TRUE(schedule.realprizeGamesGlobal.empty());
  EXPECT_EQ(schedule.realprizeGamesString, "[]");
  EXPECT_EQ(schedule.cacheId, "v7");
  EXPECT_EQ(c.classicRow(), (Ids{"3", "4"}));
  EXPECT_EQ(c.realRow(), Ids{});
  EXPECT_FALSE(c.shown(std::string(kLobby) + "/Placeholders/Placeholder0"));
  EXPECT_TRUE(schedule.nextGameEnumeratorNormal.has_value());

  // The empty real-prize list asks for the lists again a tenth of a second later.
  c.frame(0.05);
  EXPECT_EQ(c.emitted("cachegames"), 0u);
  c.frame(0.06);
  EXPECT_EQ(c.emitted("cachegames"), 1u);

  // Going to the background keeps exactly what is in force.
  c.world().notifyPause(true);
  EXPECT_EQ(c.store().getString("gameCacheId", ""), "v7");
  EXPECT_EQ(idsOf(c.store().getString("normalGamesString", "")), (Ids{"3", "4"}));
  EXPECT_EQ(c.store().getString("realprizeGamesString", ""), "[]");
}

TEST(GameSchedule, TheFirstOpenShowsTheStoredScheduleWithoutTheGamesThatStartedMeanwhile) {
  LobbyScript c;
  // Stored before this run; the lobby opens a few seconds after the start.
  c.store().setString("gameCacheId", "v3");
  c.store().setString(
      "normalGamesString",
      Json::array({gameJson("1", -600), gameJson("2", -1), gameJson("3", 90)}).dump());
  c.store().setString("realprizeGamesString", Json::array({gameJson("8", -30)}).dump());
  c.connect();
  auto& schedule = c.schedule();
  EXPECT_EQ(schedule.cacheId, "v3");
  EXPECT_EQ(idsOf(schedule.normalGamesString), (Ids{"3"}));
  EXPECT_EQ(c.classicRow(), (Ids{"3"}));
  // Every stored real-prize game has started: nothing shown, the server is asked.
  EXPECT_EQ(c.realRow(), Ids{});
  c.advance(0.2);
  EXPECT_EQ(c.emitted("cachegames"), 1u);

  // A reconnection without an error in between does not load the cache again.
  c.store().setString("normalGamesString", Json::array({gameJson("5", 600)}).dump());
  c.channel().fireClose();
  c.channel().fireOpen();
  c.advance(0.2);
  EXPECT_EQ(c.classicRow(), (Ids{"3"}));
  EXPECT_EQ(idsOf(schedule.normalGamesString), (Ids{"3"}));
}

TEST(GameSchedule, NoStoredClassicListMeansNoCacheAndNothingShown) {
  LobbyScript c;
  c.store().setString("realprizeGamesString", Json::array({gameJson("8", 300)}).dump());
  c.connect();
  c.advance(0.2);
  EXPECT_EQ(c.classicRow(), Ids{});
  EXPECT_EQ(c.realRow(), Ids{});
  EXPECT_TRUE(c.schedule().realprizeGamesGlobal.empty());
  EXPECT_EQ(c.emitted("cachegames"), 0u);
  EXPECT_TRUE(c.shown(std::string(kLobby) + "/Placeholders/Placeholder0"));
}

TEST(GameSchedule, LeavingBeforeAnythingWasLoadedKeepsTheStoredSchedule) {
  LobbyScript c;
  const auto stored = Json::array({gameJson("1", 600)}).dump();
  c.store().setString("gameCacheId", "v3");
  c.store().setString("normalGamesString", stored);
  c.launch();
  c.world().notifyPause(true);
  c.world().notifyQuit();
  EXPECT_EQ(c.store().getString("normalGamesString", ""), stored);
  EXPECT_EQ(c.store().getString("gameCacheId", ""), "v3");
}

TEST(GameSchedule, EachTimerDropsItsGameAtTheStartAndAnEqualStartLeavesAtTheNextFrame) {
  LobbyScript c;
  c.connect();
  c.deliver("CompleteGames",
            completeGames(Json::array({c.game("1", 10), c.game("2", 10), c.game("3", 20)}),
                          Json::array({c.game("9", 15)})));
  auto& schedule = c.schedule();
  c.advance(9.5);
  EXPECT_EQ(c.classicRow(), (Ids{"1", "2", "3"}));
  c.frame(0.6);
  EXPECT_EQ(c.classicRow(), (Ids{"2", "3"}));
  EXPECT_EQ(idsOf(schedule.normalGamesString), (Ids{"2", "3"}));
  c.frame(0.016);
  EXPECT_EQ(c.classicRow(), (Ids{"3"}));
  EXPECT_EQ(idsOf(schedule.normalGamesString), (Ids{"3"}));
  c.advance(5);
  EXPECT_TRUE(schedule.realprizeGamesGlobal.empty());
  EXPECT_FALSE(schedule.nextGameEnumeratorRealprize.has_value());
  EXPECT_EQ(c.realRow(), Ids{});
  // The last classic game goes; no timer is left and only running games would remain.
  c.advance(5);
  EXPECT_TRUE(schedule.normalGamesGlobal.empty());
  EXPECT_EQ(schedule.normalGamesString, "[]");
  EXPECT_FALSE(schedule.nextGameEnumeratorNormal.has_value());
  EXPECT_EQ(c.classicRow(), Ids{});
}

TEST(GameSchedule, AfterALongBackgroundStartedGamesLeaveOnePerFrame) {
  LobbyScript c;
  c.connect();
  c.world().notifyPause(false);  // the notice the app gets at launch
  c.deliver("CompleteGames",
            completeGames(Json::array({c.game("1", 60), c.game("2", 120), c.game("3", 180),
                                       c.game("4", 240), c.game("5", 300)}),
                          Json::array()));
  EXPECT_EQ(c.countdown(classicTile(4)), "6 Mins");
  c.world().notifyPause(true);
  // Away for 200 s: no frames run while the app is in the background.
  clockJumps(c, 200);
  c.world().notifyPause(false);
  // The rows are shown again at once, counted from the new time.
  EXPECT_EQ(c.classicRow(), (Ids{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(c.countdown(classicTile(4)), "2 Mins");
  std::vector<Ids> perFrame;
  for (int frame = 0; frame < 5; ++frame) {
    c.frame(0.016);
    perFrame.push_back(c.classicRow());
  }
  EXPECT_EQ(perFrame,
            (std::vector<Ids>{
                {"2", "3", "4", "5"}, {"3", "4", "5"}, {"4", "5"}, {"4", "5"}, {"4", "5"}}));
  EXPECT_EQ(idsOf(c.schedule().normalGamesString), (Ids{"4", "5"}));
  EXPECT_TRUE(c.schedule().nextGameEnumeratorNormal.has_value());
}

TEST(GameSchedule, TheFirstForegroundNoticeRestartsNothingAndEveryLaterOneShowsTheRowsAgain) {
  LobbyScript c;
  c.connect();
  c.deliver("CompleteGames",
            completeGames(Json::array({c.game("1", 600)}), Json::array({c.game("9", 600)})));
  EXPECT_EQ(c.countdown(classicTile(0)), "11 Mins");
  EXPECT_EQ(c.countdown(realTile(0)), "10 Mins");
  clockJumps(c, 120);
  c.world().notifyPause(false);
  EXPECT_EQ(c.countdown(classicTile(0)), "11 Mins");
  EXPECT_EQ(c.countdown(realTile(0)), "10 Mins");

  c.world().notifyPause(true);
  c.world().notifyPause(false);
  EXPECT_EQ(c.countdown(classicTile(0)), "9 Mins");
  EXPECT_EQ(c.countdown(realTile(0)), "8 Mins");
}

TEST(GameSchedule, RunningGamesSetTheServerOffsetOnceJoinAndLeadTheirRow) {
  LobbyScript c;
  c.connect();
  c.deliver("CompleteGames",
            completeGames(Json::array({c.game("1", 120)}), Json::array({c.game("9", 600)})));
  // The device runs 30 s ahead of the server.
  c.deliver(
      "WorkingGames",
      workingGames(Json::array({c.running("7", 100 + 30, 0, 2), c.running("8", 50 + 30, 10, 1)}),
                   c.serverNow(-30)));
  auto& vars = c.context().vars;
  EXPECT_DOUBLE_EQ(vars.timeDifference, 30);
  EXPECT_EQ(c.classicRow(), (Ids{"7", "1"}));
  EXPECT_EQ(c.realRow(), (Ids{"8", "9"}));
  EXPECT_EQ(c.emitted("join"), 2u);
  auto& running = c.schedule().onGoingBingoGameList;
  ASSERT_EQ(running.size(), 2u);
  EXPECT_EQ(running[1].game_type, Constants::TYPE_GAME_REAL);
  EXPECT_TRUE(c.shown(classicTile(0) + "/Live"));
  EXPECT_FALSE(c.shown(classicTile(1) + "/Live"));

  // The offset is kept for the rest of the run, and countdowns and timers use it: game 1 starts
  // 120 s from now by the server, 150 s by the device.
  c.deliver("WorkingGames", workingGames(Json::array(), "2024-05-01 08:00:00"));
  EXPECT_DOUBLE_EQ(vars.timeDifference, 30);
  EXPECT_EQ(c.countdown(classicTile(0)), "3 Mins");
  c.advance(149);
  EXPECT_EQ(c.schedule().normalGamesGlobal.size(), 1u);
  c.advance(1.5);
  EXPECT_TRUE(c.schedule().normalGamesGlobal.empty());
}

// A server clock that cannot be right (a device that far off would show no true countdown at
// all) is not taken as the offset: the tiles keep counting down by the device, games still start.
TEST(GameSchedule, AServerDateFarOutOfReachIsNotTakenAsTheOffset) {
  for (const char* serverDate :
       {"9999-12-31 23:59:59", "0001-01-01 00:00:00", "1970-01-01 00:00:00"}) {
    SCOPED_TRACE(serverDate);
    LobbyScript c;
    c.connect();
    c.deliver("CompleteGames", completeGames(Json::array({c.game("1", 90), c.game("2", 400)}),
                                             Json::array({c.game("9", 7200)})));
    c.deliver("WorkingGames", workingGames(Json::array(), serverDate));
    EXPECT_DOUBLE_EQ(c.context().vars.timeDifference, 0);
    EXPECT_EQ(c.countdown(classicTile(0)), "2 Mins");
    EXPECT_EQ(c.countdown(classicTile(1)), "7 Mins");
    // A true date later on is taken.
    c.deliver("WorkingGames", workingGames(Json::array(), c.serverNow(-30)));
    EXPECT_DOUBLE_EQ(c.context().vars.timeDifference, 30);
    c.advance(121);
    EXPECT_EQ(c.classicRow(), (Ids{"2"}));
  }
}

TEST(GameSchedule, RunningGamesReachAnEmptyRowWithoutAskingForLists) {
  LobbyScript c;
  c.connect();
  c.deliver("WorkingGames", workingGames(Json::array({c.running("7", 100, 0)}), c.serverNow()));
  c.advance(0.2);
  EXPECT_EQ(c.classicRow(), (Ids{"7"}));
  EXPECT_EQ(c.emitted("cachegames"), 0u);
}

TEST(GameSchedule, CountsReachOnlyTheFirstTenGamesButAllReachThePurchasePanel) {
  LobbyScript c;
  c.connect();
  Json classic = Json::array();
  for (int i = 1; i <= 11; ++i)
    classic.push_back(c.game(std::to_string(i), 600.0 * i));
  c.deliver("CompleteGames", completeGames(classic, Json::array({c.game("r1", 1000)})));
  auto& schedule = c.schedule();
  // The ticket page of the eleventh game, which no tile shows.
  c.component<TicketPurchaseController>("TicketController")
      .initializeTicketsPage(schedule.normalGamesGlobal[10], 0);
  c.frame();
  EXPECT_EQ(c.textOf(kPagePlayers), "0");

  c.deliver("PlayersCount", Json{{std::string("11:") + kDate, 7},
                                 {std::string("2:") + kDate, "5"},
                                 {std::string("r1:") + kDate, 3}});
  EXPECT_EQ(schedule.normalGamesGlobal[1].no_of_players, 5);
  EXPECT_EQ(schedule.normalGamesGlobal[10].no_of_players, 0);
  EXPECT_EQ(schedule.realprizeGamesGlobal[0].no_of_players, 3);
  EXPECT_EQ(c.textOf(kPagePlayers), "7");
  // Both rows are bound again with the new counts.
  EXPECT_EQ(c.textOf(classicTile(1) + "/Players"), "5");
  EXPECT_EQ(c.textOf(classicTile(0) + "/Players"), "0");
  EXPECT_EQ(c.textOf(realTile(0) + "/Players"), "3");

  // Lists that arrive later take the held counts, the eleventh game's too.
  c.deliver("CompleteGames", completeGames(classic, Json::array()));
  EXPECT_EQ(schedule.normalGamesGlobal[10].no_of_players, 7);
  EXPECT_EQ(schedule.normalGamesGlobal[1].no_of_players, 5);
}

TEST(GameSchedule, CountsThatAreNotAnObjectChangeNothingButTheRowsAreShownAgain) {
  LobbyScript c;
  c.connect();
  c.deliver("CompleteGames",
            completeGames(Json::array({c.game("1", 60, 4)}), Json::array({c.game("9", 60)})));
  EXPECT_EQ(c.countdown(classicTile(0)), "2 Mins");
  clockJumps(c, 30);
  c.deliver("PlayersCount", Json::array({1, 2}));
  EXPECT_EQ(c.schedule().normalGamesGlobal[0].no_of_players, 4);
  EXPECT_EQ(c.textOf(classicTile(0) + "/Players"), "4");
  EXPECT_EQ(c.countdown(classicTile(0)), "30 Secs");
  EXPECT_EQ(c.countdown(realTile(0)), "30 Secs");
  EXPECT_EQ(c.schedule().playersCountGlobal, "[1,2]");
}

TEST(GameSchedule, OnePlayerCountGoesToTheRecordTheTileAndThePurchasePanel) {
  LobbyScript c;
  c.connect();
  c.deliver("CompleteGames",
            completeGames(Json::array({c.game("1", 600)}), Json::array({c.game("9", 600)})));
  ASSERT_TRUE(c.tap(classicTile(0)));
  EXPECT_EQ(c.textOf(kPagePlayers), "0");
  c.deliver("onlineplayers", Json{{"scheduleId", 1}, {"gameDate", kDate}, {"onlinePlayers", 4}});
  c.deliver("onlineplayers", Json{{"scheduleId", 9}, {"gameDate", kDate}, {"onlinePlayers", 6}});
  EXPECT_EQ(c.schedule().normalGamesGlobal[0].no_of_players, 4);
  EXPECT_EQ(c.schedule().realprizeGamesGlobal[0].no_of_players, 6);
  EXPECT_EQ(c.textOf(classicTile(0) + "/Players"), "4");
  EXPECT_EQ(c.classic(0).currentBingoGame->no_of_players, 4);
  EXPECT_EQ(c.textOf(realTile(0) + "/Players"), "6");
  EXPECT_EQ(c.textOf(kPagePlayers), "4");
  // A count of a game without a tile changes no tile.
  c.deliver("onlineplayers", Json{{"scheduleId", 77}, {"gameDate", kDate}, {"onlinePlayers", 5}});
  EXPECT_EQ(c.textOf(classicTile(0) + "/Players"), "4");
  EXPECT_EQ(c.textOf(realTile(0) + "/Players"), "6");
}

TEST(GameSchedule, AnUnreadableListLeavesTheSchedulePlayable) {
  LobbyScript c;
  c.connect();
  c.deliver("CompleteGames",
            completeGames(Json::array({c.game("1", 60)}), Json::array({c.game("9", 60)}), "good"));
  auto bad = c.game("2", 90);
  bad["pattern"] = "x";
  c.deliver("CompleteGames",
            completeGames(Json::array({c.game("3", 60)}), Json::array({bad}), "bad"));
  c.deliver("CompleteGames", Json{{"gameList", "nothing"}});
  EXPECT_EQ(c.schedule().cacheId, "good");
  EXPECT_EQ(idsOf(c.schedule().normalGamesString), (Ids{"1"}));
  EXPECT_EQ(c.classicRow(), (Ids{"1"}));
  c.advance(61);
  EXPECT_TRUE(c.schedule().normalGamesGlobal.empty());
  EXPECT_EQ(c.classicRow(), Ids{});
}

TEST(GameSchedule, SavedTicketCountsComeFromTheDevice) {
  LobbyScript c;
  c.store().setString("purchasedData", R"({"5#2024-05-01#10:00:00":3})");
  c.launch();
  EXPECT_EQ(c.schedule().getSavedTicketCount("5", kDate, "10:00:00"), 3);
  EXPECT_EQ(c.schedule().getSavedTicketCount("6", kDate, "10:00:00"), 0);
}

}  // namespace
}  // namespace lottamo
