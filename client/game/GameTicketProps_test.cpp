/*
 * Plays the game page through GamePageScript: tickets are stored, numbers called, cells and
 * buttons tapped, and the server's answers and events scripted. The Daubs tests follow a tap into
 * the mask, the cell's look and the BINGO button, up to the form a claim sends. The Claims tests
 * start from a card that has already won and check what the page shows for each answer. A final
 * Daubs test covers the warning for too many fingers.
 */
#include "client/game/GameTicketProps.h"

#include <gtest/gtest.h>

#include "client/game/ClassicPatterns.h"
#include "client/game/GamePageScript.h"
#include "client/session/ClientContext.h"
#include "tests/support/FormFields.h"

namespace lottamo {
namespace {

using gametest::GamePageScript;
using gametest::GameSpec;
using gametest::numberAt;

using testsupport::formFields;

// Two stored cards of a running game, entered from its tile.
struct Daubs : ::testing::Test {
  GamePageScript c;
  // Pattern 0 lets the classic patterns win; any other value is the one shape to cover.
  void enterWith(int pattern) {
    const GameSpec game{.pattern = pattern};
    c.storeTickets(game, {{17, gametest::ticketNumbers()}, {18, gametest::ticketNumbers(5)}}, true);
    c.enter(game);
  }
  // Calls the numbers at these positions of card 0 and taps them. Each event carries every call
  // so far, as the server's do.
  void daub(const std::vector<int>& positions) {
    for (int p : positions)
      called.push_back(numberAt(p));
    c.calls(called);
    // The taps follow the calls event, since a number that has not been called cannot be daubed.
    for (int p : positions)
      ASSERT_TRUE(c.tapCell(0, p)) << p;
  }
  std::vector<int> called;
};

TEST_F(Daubs, ATapOnANumberNotCalledYetIsIgnored) {
  enterWith(0);
  // Position 3 is called and position 1 is not, so the two taps below differ in that alone.
  c.calls({numberAt(3)});
  c.tapCell(0, 1);
  EXPECT_EQ(c.card(0).userPattern, kFreeCentreMask);
  EXPECT_EQ(c.keyFound(0, 1), CellOnClick::kIdle);
  EXPECT_FALSE(c.daubedLooking(0, 1));
  c.tapCell(0, 3);
  // The centre's 4096 plus 8 for position 3 makes 4104.
  EXPECT_EQ(c.card(0).userPattern, kFreeCentreMask | 1 << 3);
  EXPECT_EQ(c.keyFound(0, 3), CellOnClick::kDaubed);
  EXPECT_TRUE(c.daubedLooking(0, 3));
  // A second tap changes nothing.
  c.tapCell(0, 3);
  // A daub sets its bit and does not toggle it, so the second tap leaves the mask at 4104.
  EXPECT_EQ(c.card(0).userPattern, kFreeCentreMask | 1 << 3);
}

TEST_F(Daubs, FourCornersPatternShowsBingoOnTheFourthDaub) {
  // Bits 0, 4, 12, 20 and 24: the four corners and the centre, which is set from the start.
  enterWith(0x1101011);
  daub({0, 4, 20});
  EXPECT_FALSE(c.bingoShown(0));
  daub({24});
  EXPECT_TRUE(c.bingoShown(0));
  // The second card has no daubs, so a win on the first must not show its button.
  EXPECT_FALSE(c.bingoShown(1));
}

TEST_F(Daubs, AClassicColumnWinsAndFourOfARowDoNot) {
  enterWith(0);
  daub({0, 1, 3, 4});  // the top row without position 2
  EXPECT_FALSE(c.bingoShown(0));
  // With the free centre these are four of the middle column's five positions, 2, 7, 12, 17 and
  // 22.
  daub({7, 17, 22});
  EXPECT_FALSE(c.bingoShown(0));
  daub({2});  // completes the middle column (and the top row)
  EXPECT_TRUE(c.bingoShown(0));
}

TEST_F(Daubs, ANumberCalledBeforeEnteringCanBeDaubed) {
  // The call comes before the page is entered, so the tap works only if the page takes over
  // earlier calls.
  c.calls({numberAt(8)});
  enterWith(0);
  ASSERT_TRUE(c.tapCell(0, 8));
  EXPECT_TRUE(c.card(0).isDaubed(8));
}

TEST_F(Daubs, TheClaimCarriesTheCardAndTheGame) {
  enterWith(0);
  // With the free centre, position 12, these four complete the middle row.
  daub({10, 11, 13, 14});
  ASSERT_TRUE(c.bingoShown(0));
  ASSERT_TRUE(c.tap("BingoButton0"));
  const auto& request = c.http().requests()[c.requestTo("bingoV5")];
  EXPECT_EQ(request.url, std::string(testsupport::ScriptedClient::kRestBase) + "bingoV5");
  // 4096 + 1024 + 2048 + 8192 + 16384 = 31744, the middle row with its centre.
  const auto mask = kFreeCentreMask | 1 << 10 | 1 << 11 | 1 << 13 | 1 << 14;
  const auto& device = *c.context().device;
  // Comparing whole lists also fixes the order of the fields and fails on an extra one.
  EXPECT_EQ(formFields(request.body),
            (std::vector<std::pair<std::string, std::string>>{
                {"userpattern", std::to_string(mask)},
                {"gameDate", "2024-05-01"},
                {"scheduleId", "12"},
                {"ticketid", "17"},
                {"socketid", "me"},
                {"campaignId", "0"},
                {"numberOfCalls", "4"},
                {"currentVersion", device.operatingSystem() + device.appVersion()},
                {"gameTime", "09:55:00"},
                {"previousCoins", "500"},
                {"proPicUrl", ""}}));
  EXPECT_TRUE(c.shown("Loading"));
}

TEST(Claims, EveryAnswer) {
  // One answer from the server and what the page must show after it.
  struct Case {
    int status;
    std::string answer;
    bool toast;
    bool gameOver;
    // True where the page goes on waiting behind the loader: after a success and after a reason it
    // does not know.
    bool loaderStays;
    bool asksHowItEnded = false;
  };
  const std::vector<Case> cases{
      {200, R"({"result":"success"})", false, false, true},
      {200, R"({"result":"fail","reason":"parameter missing"})", true, false, false},
      {200, R"({"result":"fail","reason":"pattern not found"})", true, false, false},
      {200, R"({"result":"fail","reason":"already inserted"})", false, false, false, true},
      {200, R"({"result":"fail","reason":"no ticket purchased"})", false, true, false},
      {200, R"({"result":"fail","reason":"no game"})", false, false, false, true},
      {200, R"({"result":"fail","reason":"something else"})", false, false, true},
      // No answer the page can read: the claim may be made again.
      {500, "", true, false, false},
      {200, "<html>busy</html>", true, false, false},
      {200, R"({"result":"succ)", true, false, false},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.answer);
    // Each case gets its own page, so no toast, panel or loader is left over from the case before.
    GamePageScript c;
    c.storeTickets({}, {{17, gametest::ticketNumbers()}}, true);
    c.enter();
    c.daubMiddleRow();
    ASSERT_TRUE(c.tap("BingoButton0"));
    // Messages sent while entering and claiming are dropped, so the count below covers just what
    // the answer caused.
    c.channel().clearEmitted();
    c.answer("bingoV5", k.status, k.answer);
    EXPECT_EQ(c.shown("ClaimToaster"), k.toast);
    if (k.toast) {
      EXPECT_EQ(c.textOf("MainCanvas/GamePage/ClaimToaster/Text"), "Request failed");
    }
    EXPECT_EQ(c.shown("GameOverPanel"), k.gameOver);
    EXPECT_EQ(c.shown("Loading"), k.loaderStays);
    EXPECT_TRUE(c.shown("GamePage"));
    // Another claim won first: the server is asked how the game ended, and without an answer
    // the page ends all the same.
    EXPECT_EQ(c.channel().emitted().size() == 1 && c.channel().emitted()[0].name == "join",
              k.asksHowItEnded);
    if (k.asksHowItEnded) {
      // Nobody answers the join here, so the wait ends in the plain game-over panel.
      c.advance(3.5);
      EXPECT_TRUE(c.shown("GameOverPanel"));
    }
  }
}

// A claim that lost to another while the channel was away learns the last calls and the winner
// it missed, and the page ends on them.
TEST(Claims, AClaimTooLateWhileTheChannelWasAwayEndsOnTheWinnerAndTheLastCalls) {
  GamePageScript c;
  c.storeTickets({}, {{17, gametest::ticketNumbers()}}, true);
  c.enter();
  c.daubMiddleRow();
  ASSERT_TRUE(c.tap("BingoButton0"));
  c.answer("bingoV5", 200, R"({"result":"fail","reason":"already inserted"})");
  std::vector<int> last;
  for (int p : {10, 11, 13, 14})
    last.push_back(numberAt(p));
  // 70 stands for a call missed while the channel was away; the board must light it too.
  last.push_back(70);
  // The calls arrive before the winner, so the board is complete when the result shows.
  c.calls(last);
  c.deliver("new_winner", gametest::winnerPayload("them", "Ava Stone"));
  EXPECT_EQ(c.resultShown(), "loss");
  EXPECT_TRUE(c.boardLit(70));
  // Longer than the 3.5 seconds after which an unanswered question ends the game in EveryAnswer,
  // so the winner event must have stopped that ending.
  c.advance(4);
  EXPECT_FALSE(c.shown("GameOverPanel"));
}

TEST_F(Daubs, TheTouchWarningShowsForASixthFingerOnTheGamePageOnly) {
  c.world().setTouchCount(6);
  c.frame();
  EXPECT_FALSE(c.shown("TouchWarning"));  // the lobby
  // Back to one finger before entering, so that the warning cannot come from the lobby's six
  // touches.
  c.world().setTouchCount(1);
  enterWith(0);
  // Five fingers are still allowed; the sixth brings the warning.
  c.world().setTouchCount(5);
  c.frame();
  EXPECT_FALSE(c.shown("TouchWarning"));
  c.world().setTouchCount(6);
  c.frame();
  EXPECT_TRUE(c.shown("TouchWarning"));
  // The fingers are lifted before closing, since a frame with six still down would show the
  // warning again.
  c.world().setTouchCount(1);
  ASSERT_TRUE(c.tap("MainCanvas/GamePage/TouchWarning/Close"));
  EXPECT_FALSE(c.shown("TouchWarning"));
}

}  // namespace
}  // namespace lottamo
