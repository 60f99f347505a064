/*
 * Drives the reminder mostly through the lobby: scripted game lists go in, and the fake session
 * timer, the fake notifier and the recorded milestones show what came out. Times are seconds ahead
 * of the scripted clock, so each expected delay is the game's distance less 60. Frames are run
 * after a delivery before its effects are checked. Cases cover the session timer, the fallback
 * inside the app, the two-day limit and a restart on the same data folder.
 */
#include "client/notify/LocalNotification.h"

#include <gtest/gtest.h>

#include "client/lobby/LobbyScript.h"
#include "client/lobby/ScheduleKeys.h"

namespace lottamo {
namespace {

using namespace lobbytest;

// What the session timer must run: the scripted client's notify command, followed by the title and
// text that schedule appends.
const std::vector<std::string> kShowCommand = {"lottamo", "--notify", "Lottamo",
                                               "Real Prize Game Starts In One Minute !"};

// Records each milestone as one Json line with the event name folded into its fields. The hook is
// installed before connect, so nothing reported while connecting is missed.
struct Reminder : ::testing::Test {
  LobbyScript c;
  std::vector<Json> milestones;
  void SetUp() override {
    c.context().milestone = [this](const std::string& event, const Json& fields) {
      Json line = fields;
      line["event"] = event;
      milestones.push_back(line);
    };
    c.connect();
  }
  void realGames(Json real) { c.deliver("CompleteGames", completeGames(Json::array(), real)); }
  LocalNotification& reminder() { return c.component<LocalNotification>("MainCanvas"); }
  std::string name() { return reminder().timerName(); }
  // Builds the key from schedule id and start time, the form in which the lobby names a game to
  // the reminder. The same schedule at another start is therefore another game.
  std::string keyOf(const Json& game) {
    return tileKey(game["scheduleid"].get<std::string>(), game["gamedateutc"].get<std::string>());
  }
};

// Follows one reminder from set to unchanged, replaced and cancelled. The game 200 seconds ahead
// is too close to qualify, so the one at 600 is chosen and its delay is 600 - 60 = 540.
TEST_F(Reminder, IsSetOnceForTheNextGameReplacedWhenThatChangesAndCancelledWhenItGoes) {
  auto& timer = c.userTimer();
  const Json first = c.game("r1", 600);
  realGames(Json::array({c.game("soon", 200), first}));
  c.frame();
  ASSERT_EQ(timer.pending.size(), 1u);
  // One minute before the start, as the text says.
  EXPECT_EQ(timer.pending[0].delay, std::chrono::seconds(540));
  EXPECT_EQ(timer.pending[0].name, name());
  EXPECT_EQ(timer.pending[0].command, kShowCommand);
  // The fake logs each call as a verb and a timer name, so this list proves both the order of
  // calls and that no extra ones were made.
  EXPECT_EQ(timer.requests, std::vector<std::string>{"schedule " + name()});
  ASSERT_TRUE(reminder().pending());
  EXPECT_EQ(reminder().pending()->game, keyOf(first));
  EXPECT_TRUE(reminder().pending()->sessionTimer);

  // The lobby's updates every few seconds leave it as it is.
  for (int i = 0; i < 3; ++i) {
    // Clock and remaining delay move together: after 10 seconds the delay is 10 seconds shorter,
    // so the computed firing time stays within kSameTimeMs and setNotification returns early.
    c.advance(10);
    realGames(Json::array({first}));
  }
  c.frame();
  EXPECT_EQ(timer.requests.size(), 1u);

  // The next game changes: the reminder is replaced, counted from the clock now.
  const Json second = c.game("r2", 900);
  realGames(Json::array({second}));
  c.frame();
  // The old timer is cancelled before the new one is set. Both share one name, so the reverse
  // order would remove the new timer.
  EXPECT_EQ(timer.requests, (std::vector<std::string>{"schedule " + name(), "cancel " + name(),
                                                      "schedule " + name()}));
  ASSERT_EQ(timer.pending.size(), 1u);
  // The second game was made 900 seconds ahead of the already advanced clock, hence 900 - 60 =
  // 840.
  EXPECT_EQ(timer.pending[0].delay, std::chrono::seconds(840));

  // Its game is no longer listed (and no other qualifies): the reminder goes.
  realGames(Json::array({c.game("soon2", 200)}));
  c.frame();
  EXPECT_EQ(timer.requests.back(), "cancel " + name());
  EXPECT_TRUE(timer.pending.empty());
  EXPECT_FALSE(reminder().pending());
  // With nothing pending, save deletes the key instead of storing an empty record, so a later run
  // finds nothing to restore.
  EXPECT_FALSE(c.settingsStore().hasKey(LocalNotification::kStoreKey));
  // A lower bound, since two schedulings and the final cancellation are certain, while replacing a
  // reminder reports a cancellation only if keepOnlyFor is what drops it.
  ASSERT_GE(milestones.size(), 3u);
  EXPECT_EQ(milestones[0]["event"], "reminder_scheduled");
  EXPECT_EQ(milestones[0]["in_seconds"], 540);
  EXPECT_EQ(milestones[0]["via"], "session timer");
  EXPECT_EQ(milestones.back()["event"], "reminder_cancelled");
  EXPECT_EQ(milestones.back()["game"], keyOf(second));
}

// Turns the fake session manager off, so the timer's callback reports failure and schedule falls
// back to Invoke. The reminder for a game 300 seconds ahead is then due at 240.
TEST_F(Reminder, WithoutASessionTimerTheAppShowsItOneMinuteBeforeTheStart) {
  c.userTimer().managerRuns = false;
  realGames(Json::array({c.game("r1", 300)}));
  c.frame();
  EXPECT_TRUE(c.userTimer().pending.empty());
  ASSERT_TRUE(reminder().pending());
  EXPECT_FALSE(reminder().pending()->sessionTimer);
  // Stops one second short of 240; the next advance reaches 241, so the pair brackets the firing
  // time.
  c.advance(239);
  EXPECT_TRUE(c.notifier().shown.empty());
  c.advance(2);
  ASSERT_EQ(c.notifier().shown.size(), 1u);
  EXPECT_EQ(c.notifier().shown[0].title, "Lottamo");
  EXPECT_EQ(c.notifier().shown[0].body, "Real Prize Game Starts In One Minute !");
  EXPECT_FALSE(reminder().pending());
  ASSERT_FALSE(milestones.empty());
  EXPECT_EQ(milestones.back()["event"], "notification");
  EXPECT_EQ(milestones.back()["kind"], "reminder");
  EXPECT_EQ(milestones.back()["shown"], true);
}

// The lobby passes over games under four minutes ahead; its updates every few seconds keep the
// reminder of the game it reminded of until that reminder has come, and then move on.
TEST_F(Reminder, TheLobbysUpdatesKeepItUntilItFiresAndThenRemindOfTheNextGame) {
  c.userTimer().managerRuns = false;
  const Json first = c.game("r1", 300);
  const Json next = c.game("r2", 900);
  realGames(Json::array({first, next}));
  c.frame();
  // Takes the clock to 230 seconds, ten before the reminder is due. The first game is then only 70
  // seconds ahead, far under the lobby's four minutes, yet its reminder must survive every update
  // on the way.
  for (int i = 0; i < 23; ++i) {
    c.advance(10);
    realGames(Json::array({first, next}));
  }
  c.frame();
  ASSERT_TRUE(reminder().pending());
  EXPECT_EQ(reminder().pending()->game, keyOf(first));
  EXPECT_TRUE(c.notifier().shown.empty());
  // Passes the due time at 241 seconds. Firing empties pending_, so reminds turns false for the
  // first game and the next update can choose the second, still 659 seconds ahead.
  c.advance(11);
  ASSERT_EQ(c.notifier().shown.size(), 1u);
  EXPECT_EQ(c.notifier().shown[0].body, "Real Prize Game Starts In One Minute !");

  realGames(Json::array({first, next}));
  c.frame();
  ASSERT_TRUE(reminder().pending());
  EXPECT_EQ(reminder().pending()->game, keyOf(next));
}

// Calls the component directly to hit the limit to the millisecond. The limit applies to the
// lobby's delay before the extra minute is added, so 172800000 ms passes and becomes 172800 + 60 =
// 172860 seconds.
TEST_F(Reminder, ADelayOverTwoDaysLeavesThePendingOneAndTwoDaysExactlyIsSet) {
  reminder().setNotification(600000, "g1");
  c.frame();
  reminder().setNotification(172800001, "g2");
  c.frame();
  ASSERT_EQ(c.userTimer().pending.size(), 1u);
  EXPECT_EQ(reminder().pending()->game, "g1");
  reminder().setNotification(172800000, "g2");
  c.frame();
  ASSERT_EQ(c.userTimer().pending.size(), 1u);
  EXPECT_EQ(c.userTimer().pending[0].delay, std::chrono::seconds(172860));
  EXPECT_EQ(reminder().pending()->game, "g2");
}

// Runs two clients one after the other on the same data folder. The inner scope destroys the first
// before the second starts, so the store is the only way the reminder can reach it.
TEST(ReminderAfterRestart, ASessionTimerSetByAnEarlierRunIsStillCancelledWithItsGame) {
  engine::TestFolder folder;
  std::string timer;
  Json game;
  {
    testsupport::ScriptedClientOptions options;
    options.dataDir = folder.path();
    LobbyScript first(options);
    first.connect();
    game = first.game("r1", 900);
    first.deliver("CompleteGames", completeGames(Json::array(), Json::array({game})));
    first.frame();
    ASSERT_EQ(first.userTimer().pending.size(), 1u);
    timer = first.component<LocalNotification>("MainCanvas").timerName();
  }
  testsupport::ScriptedClientOptions options;
  options.dataDir = folder.path();
  LobbyScript second(options);
  second.connect();
  auto& reminder = second.component<LocalNotification>("MainCanvas");
  // Restored by load from the stored record, whose session_timer flag is true and whose time is
  // still ahead.
  ASSERT_TRUE(reminder.pending());
  EXPECT_EQ(reminder.timerName(), timer);
  // Its game has gone from the schedule; the one left is too close for a reminder.
  second.deliver("CompleteGames",
                 completeGames(Json::array(), Json::array({second.game("r9", 200)})));
  second.frame();
  // The full list of requests: the second run took the timer over without scheduling it again, and
  // its one call is the cancellation under the inherited name.
  EXPECT_EQ(second.userTimer().requests, std::vector<std::string>{"cancel " + timer});
  EXPECT_FALSE(reminder.pending());
}

}  // namespace
}  // namespace lottamo
