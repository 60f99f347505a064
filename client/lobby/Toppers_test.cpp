// The toppers: four boards in a snapping pager, their countdowns, today's leader in the lobby,
// yesterday's topper popping up once per run, held while a game shows, and the topper viewer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "client/lobby/SocialScript.h"
#include "client/lobby/CountdownText.h"
#include "client/lobby/LobbyScreenPlaceHolderAnimation.h"
#include "client/lobby/MostWinnerHandler.h"
#include "client/lobby/WeeklyCounter.h"
#include "client/lobby/YesterdayTopperAd.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollSnap.h"

namespace lottamo::socialtest {
namespace {

const std::string kToppers = "MainCanvas/Toppers";
const std::string kPages = "MainCanvas/Toppers/Card/Pages/Strip/";
const std::string kLeader = "MainCanvas/GameLobby/Social/Leader";

// The list starts as an array, so a ranking without entries still carries an empty array and not a
// null.
Json ranking(std::vector<Json> entries) {
  Json data = Json::array();
  for (auto& e : entries)
    data.push_back(e);
  return Json{{"data", data}};
}

// Counts only live rows, since children destroyed by a rebuild may still be listed.
std::size_t rows(SocialScript& c, const std::string& board) {
  std::size_t n = 0;
  for (auto& child : c.object(kPages + board + "/Board/Content").children())
    n += !child->destroyed();
  return n;
}

TEST(CountdownText, WholeDaysWhileADayIsLeftElseHoursMinutesAndSeconds) {
  using namespace std::chrono;
  // The switch to days comes at exactly 24 hours: 23:59:59 is still a clock, and one second more
  // is "1 Day". An end already past reads as zero, not as a negative time.
  const std::pair<seconds, std::string> cases[] = {
      {days(2) + hours(3), "2 Days"},
      {days(1) + hours(1), "1 Day"},
      {days(1), "1 Day"},
      {hours(5) + minutes(7) + seconds(9), "05:07:09"},
      {hours(23) + minutes(59) + seconds(59), "23:59:59"},
      {seconds(0), "00:00:00"},
      {seconds(-30), "00:00:00"},
  };
  for (auto& [left, text] : cases)
    EXPECT_EQ(countdownText(left), text) << left.count();
}

// The server's UTC text of the device's clock `ahead` from now, once the clock is on a whole
// second.
std::string utcAhead(SocialScript& c, std::chrono::seconds ahead) {
  using namespace std::chrono;
  // Brings the clock to a whole second: at 0.25 s past, the frame lasts 0.75 s. Without this the
  // target, which is cut to whole seconds, would lie a fraction less than `ahead` away.
  const auto now = c.clock().utcNow();
  const auto past = now - floor<seconds>(now);
  if (past.count() > 0)
    c.frame(1.0 - duration<double>(past).count());
  // The clock is read again because the frame has moved it.
  const auto at = floor<seconds>(c.clock().utcNow()) + ahead;
  // The date is split off first, as hh_mm_ss is to hold only the time since midnight.
  const auto day = floor<days>(at);
  const hh_mm_ss time{at - day};
  const year_month_day date{day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", int(date.year()),
                unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                int(time.minutes().count()), int(time.seconds().count()));
  return text;
}

// Drives both countdowns through delivered server messages, then checks the ticking, a replaced
// target and the offset in turn.
TEST(Countdowns, CountToTheServersEndsShiftedByTheServerTimeOffset) {
  using namespace std::chrono;
  SocialScript c;
  const auto week = utcAhead(c, days(2) + hours(3));
  const auto day = utcAhead(c, hours(5) + minutes(7) + seconds(9));
  c.deliver("WeekStart", Json{{"data", week}});
  c.deliver("DayStart", Json{{"data", day}});
  c.frame();
  EXPECT_EQ(c.textOf(kPages + "Week/Countdown"), "2 Days Remaining");
  EXPECT_EQ(c.textOf(kPages + "Today/Countdown"), "05:07:09");
  EXPECT_EQ(c.textOf(kLeader + "/Countdown"), "05:07:09");
  // Ticks come at whole seconds after the message, so 2.5 s on, the text is the one written two
  // seconds in: 9 - 2 = 7.
  c.advance(2.5);
  EXPECT_EQ(c.textOf(kPages + "Today/Countdown"), "05:07:07");
  // A second message while the week is counting replaces the target; 25 hours hold one whole day.
  c.deliver("WeekStart", Json{{"data", utcAhead(c, days(1) + hours(1))}});
  c.frame();
  EXPECT_EQ(c.textOf(kPages + "Week/Countdown"), "1 Day Remaining");

  // A device clock 30 s ahead of the server's reaches each end 30 s later by its own clock: one
  // second on, the countdown shows 29 s more than it did.
  auto seconds = [](const std::string& t) {
    return std::stoi(t.substr(0, 2)) * 3600 + std::stoi(t.substr(3, 2)) * 60 +
           std::stoi(t.substr(6, 2));
  };
  const auto before = seconds(c.textOf(kPages + "Today/Countdown"));
  c.context().vars.timeDifference = 30;
  c.advance(1.0);
  EXPECT_EQ(seconds(c.textOf(kPages + "Today/Countdown")), before + 29);
}

struct Toppers : ::testing::Test {
  SocialScript c;
  // Opens the window from the lobby and gives it 0.8 s to open. A failed ASSERT in here leaves
  // this helper, not the test that called it.
  void openToppers() {
    ASSERT_TRUE(c.tap(kLeader + "/ToppersButton"));
    c.advance(0.8);
  }
};

// The same player is sent to two boards with a rank, and only the all-time board writes it. No
// weekly ranking is delivered, so that board has to fall back to its message.
TEST_F(Toppers, BoardsShowBingosAndRanksWhereTheyRankAndTheirMessagesWhenEmpty) {
  c.deliver("MostBingos", ranking({topper("Rita Rank", 41, 3)}));
  c.deliver("DailyMostBingos", ranking({topper("Rita Rank", 41, 1)}));
  c.deliver("YesterdayWinners", ranking({topper("Yan", 2, 1, 12.5)}));
  openToppers();
  EXPECT_EQ(c.component<engine::ScrollSnap>("MainCanvas/Toppers/Card/Pages").pageIndex(), 1);
  const std::string allTime = kPages + "AllTime/Board/Content/Entry";
  EXPECT_EQ(c.textOf(allTime + "/Bingos"), "41 BINGOS");
  EXPECT_EQ(c.textOf(allTime + "/Rank"), "RANK 3");
  const std::string today = kPages + "Today/Board/Content/Entry";
  EXPECT_EQ(c.textOf(today + "/Name"), "Rita");
  EXPECT_EQ(c.textOf(today + "/Bingos"), "41 BINGOS");
  EXPECT_EQ(c.textOf(today + "/Rank"), "");
  EXPECT_TRUE(c.shown(kPages + "Week/Message"));
  EXPECT_EQ(c.textOf(kPages + "Week/Message/Text"), "Waiting for Winners !");
  EXPECT_FALSE(c.shown(kPages + "Yesterday/Message"));

  // Opened again, each board is rebuilt from its list, without doubles.
  c.deliver("YesterdayWinners", ranking({}));
  ASSERT_TRUE(c.tap(kToppers + "/Card/CloseButton"));
  openToppers();
  // One row and not two shows that the entry from the first opening was destroyed when the board
  // was built again.
  EXPECT_EQ(rows(c, "Today"), 1u);
  EXPECT_EQ(rows(c, "AllTime"), 1u);
  EXPECT_EQ(rows(c, "Yesterday"), 0u);
  EXPECT_EQ(c.textOf(kPages + "Yesterday/Message/Text"), "No Winners!");
}

// The empty ranking arrives second, so the name can only have stayed from the first. Gender 0
// without a picture gives the female avatar.
TEST_F(Toppers, TodaysLeaderShowsInTheLobbyAndAnEmptyRankingLeavesIt) {
  c.deliver("DailyMostBingos", ranking({topper("Lia Lead", 6, 1, 0, "", 0)}));
  EXPECT_EQ(c.textOf(kLeader + "/Name"), "Lia");
  EXPECT_EQ(c.component<engine::Image>(kLeader + "/Picture").sprite, "avatar_female");
  c.deliver("DailyMostBingos", ranking({}));
  EXPECT_EQ(c.textOf(kLeader + "/Name"), "Lia");
}

TEST_F(Toppers, ARankingDuringAGameChangesTheLobbyHalfASecondAfterThePageIsLeft) {
  c.deliver("DailyMostBingos", ranking({topper("Old", 1, 1)}));
  c.enter();
  c.deliver("DailyMostBingos", ranking({topper("Mid", 2, 1)}));
  c.deliver("DailyMostBingos", ranking({topper("New", 3, 1)}));
  c.advance(1.0);
  EXPECT_EQ(c.textOf(kLeader + "/Name"), "Old");
  c.leave();
  c.advance(0.4);
  EXPECT_EQ(c.textOf(kLeader + "/Name"), "Old");
  c.advance(0.2);
  EXPECT_EQ(c.textOf(kLeader + "/Name"), "New");
}

// Closing the placeholder animation sets off the pop-up, which shows within 1.1 s. It is then
// closed by its own button before the trigger is repeated, so the last check cannot be seeing the
// first showing.
TEST_F(Toppers, YesterdaysTopperPopsUpOncePerRunWithTheMoneyWon) {
  c.deliver("YesterdayWinners", ranking({topper("Yan Yesterday", 7, 1, 12.5)}));
  auto& holders = c.component<PlaceHolderAnimation>("MainCanvas/GameLobby/Placeholders");
  holders.closeAnimationPlaceholder();
  c.advance(1.1);
  EXPECT_TRUE(c.shown("MainCanvas/YesterdayTopper"));
  EXPECT_EQ(c.textOf("MainCanvas/YesterdayTopper/Card/Name"), "Yan");
  EXPECT_EQ(c.textOf("MainCanvas/YesterdayTopper/Card/Money"), "$ 12.5");
  ASSERT_TRUE(c.tap("MainCanvas/YesterdayTopper/Card/CloseButton"));
  holders.closeAnimationPlaceholder();
  c.advance(1.1);
  EXPECT_FALSE(c.shown("MainCanvas/YesterdayTopper"));
}

// Uses the same trigger and wait as the test above, but no winners were delivered, so there is no
// topper to open the window with.
TEST_F(Toppers, NoToppersYesterdayNoPopUp) {
  c.component<PlaceHolderAnimation>("MainCanvas/GameLobby/Placeholders")
      .closeAnimationPlaceholder();
  c.advance(1.1);
  EXPECT_FALSE(c.shown("MainCanvas/YesterdayTopper"));
}

// Follows one path from the week's tab to a row, the viewer and an emoji, checking that the player
// and the board stay the same throughout.
TEST_F(Toppers, TheViewerNamesTheBoardShownAndATopperWithoutAPictureIsItsOwnTarget) {
  c.deliver("WeeklyMostBingos",
            ranking({topper("Pic Person", 9, 1, 0, "https://bingo.test/pictures/p.png"),
                     topper("No Pic", 4, 2, 0, "", 1)}));
  openToppers();
  ASSERT_TRUE(c.tap(kToppers + "/Card/Tab2"));
  c.advance(0.5);
  const std::string rowsPath = kPages + "Week/Board/Content";
  // Both rows are copies of one prefab, so the second is reached by its position and not by a
  // path.
  auto& second = *c.object(rowsPath).children()[1];
  ASSERT_TRUE(second.getComponent<engine::Button>()->click());
  EXPECT_EQ(c.textOf("MainCanvas/TopperViewer/Card/Board"), "WEEKLY TOPPERS");
  EXPECT_EQ(c.textOf("MainCanvas/TopperViewer/Card/Name"), "No");
  EXPECT_EQ(c.textOf("MainCanvas/TopperViewer/Card/Rank"), "2");
  EXPECT_EQ(c.component<engine::Image>("MainCanvas/TopperViewer/Card/Picture").sprite,
            "avatar_male");
  auto& vars = c.context().vars;
  EXPECT_EQ(vars.openedWinnerWindow, 2);
  EXPECT_EQ(vars.subWindow, 0);
  // Without a picture URL the player's name stands at the front of the target, and the emoji sent
  // below carries the same name as its picture. value_or() lets an unset target simply fail the
  // comparison.
  EXPECT_EQ(vars.URL_with_gameID.value_or(""), "No Picnodate0");
  ASSERT_TRUE(c.tap("MainCanvas/TopperViewer/Card/EmojiBar/Emoji5"));
  auto sent = c.emitted("emojiChat");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["playerPicUrl"], "No Pic");
  EXPECT_EQ(sent[0]["subWindow"], 0);
}

}  // namespace
}  // namespace lottamo::socialtest
