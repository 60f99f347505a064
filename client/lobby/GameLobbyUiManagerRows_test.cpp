/*
 * Feeds the lobby scripted CompleteGames and WorkingGames messages and checks which game each tile
 * is bound to, what the game maps hold and what the lobby asks of its reminder link. The fixture
 * connects the client before a test body runs; lists() then delivers both rows in one message, and
 * keyOf() builds the key under which maps and reminders know a game. Tests that look at reminders
 * install the recorder before the first list, since it replaces the link the lobby calls. Steps
 * that depend on time move the scripted clock with c.advance().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "client/lobby/LobbyScreenPlaceHolderAnimation.h"
#include "client/lobby/LobbyScript.h"
#include "client/lobby/RealGameReminder.h"
#include "client/lobby/ScheduleKeys.h"

namespace lottamo {
namespace {

using namespace lobbytest;
using namespace std::chrono_literals;
using Ids = std::vector<std::string>;

// What the lobby asks of the reminder, recorded by a stand-in on the link the lobby keeps for it
// (the reminder itself is tested with the notifications).
struct Reminders : engine::Component, RealGameReminder {
  // Filled together with games: the same index in both belongs to one setNotification() call.
  std::vector<double> set;
  std::vector<std::string> games;
  // One entry for each keepOnlyFor() call, so back() is the latest list of games allowed to keep a
  // reminder.
  std::vector<std::vector<std::string>> kept;
  void setNotification(double milliseconds, const std::string& gameKey) override {
    set.push_back(milliseconds);
    games.push_back(gameKey);
  }
  void keepOnlyFor(const std::vector<std::string>& listed) override { kept.push_back(listed); }
  std::vector<std::string> pending;  // the games whose reminder is still to come
  // Answers from pending alone. setNotification() does not add to it, so a test that wants a
  // reminder still to come must fill pending itself.
  bool reminds(const std::string& gameKey) const override {
    return std::find(pending.begin(), pending.end(), gameKey) != pending.end();
  }
};

struct Rows : ::testing::Test {
  LobbyScript c;
  void SetUp() override { c.connect(); }
  // With one argument the real-prize list is sent empty, not left out of the message.
  void lists(Json classic, Json real = Json::array()) {
    c.deliver("CompleteGames", completeGames(std::move(classic), std::move(real)));
  }
  std::string keyOf(const Json& game) {
    return tileKey(game["scheduleid"].get<std::string>(), game["gamedateutc"].get<std::string>());
  }
  // Call this before the list whose reminders are to be recorded; calls made earlier went through
  // the old link.
  Reminders& standInReminders() {
    auto& reminders = c.object("MainCanvas").addComponent<Reminders>();
    c.lobby().LocalNotificationCs = &reminders;
    return reminders;
  }
};

TEST_F(Rows, AShortListBindsTheFirstTilesAndResetsTheRest) {
  lists(Json::array({c.game("1", 3600), c.game("2", 7200), c.game("3", 10800)}));
  EXPECT_EQ(c.classicRow(), (Ids{"1", "2", "3"}));
  for (int i = 3; i < kTiles; ++i) {
    EXPECT_FALSE(c.classic(i).currentBingoGame) << i;
    EXPECT_EQ(c.textOf(classicTile(i) + "/Time"), "") << i;
  }
  auto& lobby = c.lobby();
  EXPECT_EQ(lobby.normalGamesDictionary.size(), 3u);
  // The map points at the tile itself: game 2 is second in the list, so its entry must be tile 1.
  EXPECT_EQ(lobby.normalGamesDictionary.at(keyOf(c.game("2", 7200))), &c.classic(1));
}

TEST_F(Rows, ASecondUpdateLeavesOnlyItsGamesInTheMaps) {
  lists(Json::array({c.game("1", 3600), c.game("2", 7200), c.game("3", 10800)}));
  lists(Json::array({c.game("2", 7200), c.game("4", 14400)}));
  EXPECT_EQ(c.classicRow(), (Ids{"2", "4"}));
  auto& lobby = c.lobby();
  ASSERT_EQ(lobby.normalGamesDictionary.size(), 2u);
  // Game 2 moves from tile 1 to tile 0 when game 1 drops out, and its map entry has to follow it.
  EXPECT_EQ(lobby.normalGamesDictionary.at(keyOf(c.game("2", 7200))), &c.classic(0));
  EXPECT_EQ(lobby.normalGamesDictionary.at(keyOf(c.game("4", 14400))), &c.classic(1));
  EXPECT_TRUE(lobby.realprizeGamesDictionary.empty());
}

TEST_F(Rows, TheLoadingTitleGoesAFifthOfASecondAfterAnyDisplayListEvenOfAnUnknownRow) {
  const std::string title = std::string(kLobby) + "/LoadingTitle";
  ASSERT_TRUE(c.shown(title));
  // "winnerlist" names neither row, so no map gains an entry, yet the call still starts the
  // countdown that hides the title.
  c.lobby().updateGameListUi({BingoGame(c.game("1", 3600), 0, c.clock())}, "winnerlist");
  EXPECT_TRUE(c.lobby().normalGamesDictionary.empty());
  EXPECT_TRUE(c.lobby().realprizeGamesDictionary.empty());
  // The two steps stand either side of 0.2 seconds: still shown at 0.15, gone at 0.25.
  c.advance(0.15);
  EXPECT_TRUE(c.shown(title));
  c.advance(0.1);
  EXPECT_FALSE(c.shown(title));
}

TEST_F(Rows, TheFirstRealPrizeGameAtLeastFourMinutesAheadIsReminded) {
  auto& reminders = standInReminders();
  lists(Json::array({c.game("1", 600)}),
        Json::array({c.game("r1", 180), c.game("r2", 600), c.game("r3", 1200)}));
  // r1 is 180 seconds ahead, under the limit of 240, and is passed over. r2 gives 600 - 120 = 480
  // seconds, or 480000 milliseconds. r3 would qualify too, but one update sets one reminder.
  EXPECT_EQ(reminders.set, std::vector<double>{480000});
  EXPECT_EQ(reminders.games, Ids{keyOf(c.game("r2", 600))});
  EXPECT_TRUE(reminders.kept.empty());
  EXPECT_EQ(c.lobby().realprizeGamesDictionary.size(), 3u);
  EXPECT_TRUE(c.lobby().setLocalNotificationOnce);

  // Each update reckons afresh from the clock.
  c.advance(60);
  // A minute later the same start is 540 seconds ahead, so the delay shrinks to 540 - 120 = 420
  // seconds.
  lists(Json::array({c.game("1", 600)}), Json::array({c.game("r2", 540)}));
  EXPECT_EQ(reminders.set, (std::vector<double>{480000, 420000}));
}

TEST_F(Rows, GamesUnderFourMinutesAheadAndRunningGamesGetNoReminder) {
  auto& reminders = standInReminders();
  c.deliver("WorkingGames",
            workingGames(Json::array({c.running("late", 30, 10, 2)}), c.serverNow()));
  // 239 seconds is one short of the four-minute limit.
  lists(Json::array({c.game("1", 600)}), Json::array({c.game("soon", 239)}));
  EXPECT_EQ(c.realRow(), (Ids{"late", "soon"}));
  EXPECT_TRUE(reminders.set.empty());
  EXPECT_FALSE(c.lobby().setLocalNotificationOnce);
  // A reminder set earlier stays only for a game still listed.
  ASSERT_FALSE(reminders.kept.empty());
  // Two keys, as many as the real-prize row shows.
  EXPECT_EQ(reminders.kept.back().size(), 2u);
}

// The lobby passes over games under four minutes ahead, but one whose reminder was set earlier
// keeps it: moving on to the next game would cancel that reminder before it came.
TEST_F(Rows, AGameRemindedOfKeepsItsReminderWhenItComesUnderFourMinutesAhead) {
  auto& reminders = standInReminders();
  // The key contains the start time, so it matches the r1 listed below only while the clock has
  // not moved between the two c.game() calls.
  reminders.pending = {keyOf(c.game("r1", 200))};
  lists(Json::array({c.game("1", 600)}), Json::array({c.game("r1", 200), c.game("r2", 600)}));
  EXPECT_TRUE(reminders.set.empty());
  EXPECT_TRUE(reminders.kept.empty());
  // The flag is set although nothing new was asked for: the reminder still pending counts as the
  // one for this update, and r2 is not tried.
  EXPECT_TRUE(c.lobby().setLocalNotificationOnce);

  // Its reminder gone by (or the game gone), the next game is reminded of.
  reminders.pending.clear();
  lists(Json::array({c.game("1", 600)}), Json::array({c.game("r1", 200), c.game("r2", 600)}));
  EXPECT_EQ(reminders.games, Ids{keyOf(c.game("r2", 600))});
}

// Without the notifications feature the lobby binds its rows all the same.
TEST_F(Rows, WithoutRemindersTheRealPrizeRowIsShownAsEver) {
  lists(Json::array({c.game("1", 600)}), Json::array({c.game("r2", 600)}));
  EXPECT_EQ(c.realRow(), (Ids{"r2"}));
  // The flag tells that a game was chosen, not that a reminder was really set.
  EXPECT_TRUE(c.lobby().setLocalNotificationOnce);
}

TEST(RowsReminderDelay, IsTheUtcStartInLocalTimeLessTwoMinutes) {
  // The device's clock is two hours ahead of UTC: a start in UTC texts counts from the same
  // instant.
  testsupport::ScriptedClientOptions options;
  // Reading the UTC texts as local time would put the result 7200000 milliseconds off.
  options.localOffset = 2h;
  LobbyScript c(options);
  c.connect();
  const auto game = c.game("r", 3600);
  auto& lobby = c.lobby();
  // One hour less two minutes: 3600 - 120 = 3480 seconds.
  EXPECT_EQ(lobby.notificationMilliSeconds(game["gamedateutc"].get<std::string>(),
                                           game["gametime"].get<std::string>()),
            3480000);
  // A start already past and texts that are no date both come back negative.
  EXPECT_LT(lobby.notificationMilliSeconds("2024-04-30", "23:00:00"), 0);
  EXPECT_LT(lobby.notificationMilliSeconds("not", "a date"), 0);
}

TEST_F(Rows, ResettingThePanelsUnbindsEveryTile) {
  lists(Json::array({c.game("1", 3600)}), Json::array({c.game("9", 3600)}));
  c.lobby().resetPanels();
  c.frame();
  EXPECT_EQ(c.classicRow(), Ids{});
  EXPECT_EQ(c.realRow(), Ids{});
}

TEST_F(Rows, TheRealPrizeAdvertShowsOnceAndNeverOverTheGamePage) {
  const std::string ad = std::string(kLobby) + "/RealGameAd";
  c.deliver("WorkingGames", workingGames(Json::array({c.running("1", 30, 0, 2)}), c.serverNow()));
  ASSERT_TRUE(c.tap(classicTile(0)));
  ASSERT_TRUE(c.shown("GamePage"));
  c.lobby().showRealAd();
  // activeSelf() reads the advert's own switch, whatever the state of its parents.
  EXPECT_FALSE(c.object(ad).activeSelf());
  ASSERT_TRUE(c.tap("GameBackButton"));
  c.advance(0.1);
  // The refusal over the game page did not use up the single showing, so this call still brings
  // the advert up.
  c.lobby().showRealAd();
  EXPECT_TRUE(c.shown(ad));
  ASSERT_TRUE(c.tap(ad + "/Close"));
  EXPECT_FALSE(c.shown(ad));
  c.lobby().showRealAd();
  EXPECT_FALSE(c.shown(ad));
}

TEST_F(Rows, TheFirstClassicListEndsThePlaceholders) {
  const std::string holders = std::string(kLobby) + "/Placeholders/Placeholder";
  auto& animation = c.component<PlaceHolderAnimation>(std::string(kLobby) + "/Placeholders");
  // A list with real-prize games alone leaves the placeholders up; it takes a classic game to end
  // them.
  lists(Json::array(), Json::array({c.game("9", 3600)}));
  EXPECT_TRUE(c.shown(holders + "0"));
  lists(Json::array({c.game("1", 3600)}));
  for (int i = 0; i < 8; ++i)
    EXPECT_FALSE(c.shown(holders + std::to_string(i))) << i;
  // runOnce follows about a second after the placeholders vanish: still false at once, true after
  // 1.05 seconds.
  EXPECT_FALSE(animation.runOnce);
  c.advance(1.05);
  EXPECT_TRUE(animation.runOnce);
}

}  // namespace
}  // namespace lottamo
