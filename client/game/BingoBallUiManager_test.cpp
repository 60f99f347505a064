/*
 * The tests drive the whole game page through a script: they deliver call events, advance its
 * clock and read back texts, pictures, lit board cells and spoken clips. Counter and board are
 * checked straight after an event because they change before the first wait. Ball positions are
 * checked after a second, when the longest roll of two half-second waits is over. The fixture
 * enters a running game with one card; the daub assist test builds its own script because it needs
 * a different game each time.
 */
#include "client/game/BingoBallUiManager.h"

#include <gtest/gtest.h>

#include <numeric>

#include "client/game/CallParser.h"
#include "client/game/GameLiveEvents.h"
#include "client/game/GamePageScript.h"
#include "client/game/GamePageTicketUiManager.h"
#include "client/session/ClientContext.h"
#include "engine/ui/Image.h"

namespace lottamo {
namespace {

using gametest::GamePageScript;
using gametest::GameSpec;
using gametest::numberAt;

std::vector<int> firstNumbers(int count) {
  // A count of 3 gives 1, 2, 3, so the last number called equals the number of calls.
  std::vector<int> numbers(count);
  std::iota(numbers.begin(), numbers.end(), 1);
  return numbers;
}

constexpr const char* kBalls = "MainCanvas/GamePage/Balls/";

// A running classic game entered from its tile, one stored card.
struct Calls : ::testing::Test {
  GamePageScript c;
  void SetUp() override {
    // The card is stored before the page is entered, so that it is there when the page opens.
    c.storeTickets({}, {{17, gametest::ticketNumbers()}}, true);
    c.enter();
  }
  std::string ball(const std::string& name, const char* part) {
    return c.textOf(kBalls + name + "/" + part);
  }
  std::string ballPicture(const std::string& name) {
    return c.component<engine::Image>(kBalls + name).sprite;
  }
};

TEST_F(Calls, AFirstCallShowsTheLargeBallMarksTheBoardAndIsSpoken) {
  c.calls({7});
  EXPECT_TRUE(c.shown("BallEnter"));
  EXPECT_EQ(ballPicture("BallEnter"), "ball_B");
  EXPECT_EQ(ball("BallEnter", "Number"), "07");
  EXPECT_EQ(ball("BallEnter", "Letter"), "B");
  EXPECT_EQ(c.textOf("CallCounter"), "1");
  EXPECT_TRUE(c.boardLit(7));
  EXPECT_EQ(c.litBoardCells(), 1);
  c.advance(0.1);
  EXPECT_EQ(c.spoken(), std::vector<std::string>{"call_07.wav"});
}

TEST_F(Calls, ThirtyNineThenFortyCallsMarkOneNumber) {
  c.calls(firstNumbers(39));
  c.advance(1);
  EXPECT_EQ(c.litBoardCells(), 39);
  // Clearing the board separates the two events: a cell lit after this was marked by the second
  // one, which should be number 40 alone.
  c.dimBoard();
  c.calls(firstNumbers(40));
  EXPECT_EQ(c.litBoardCells(), 1);
  EXPECT_TRUE(c.boardLit(40));
  EXPECT_EQ(c.textOf("CallCounter"), "40");
  EXPECT_EQ(c.context().vars.totalBingoCalls, 40);
}

TEST_F(Calls, TenThenFortyCallsMarkThirtyAndTheBallsShowTheLastFour) {
  c.calls(firstNumbers(10));
  c.advance(1);
  c.dimBoard();
  // The event jumps from 10 calls to 40, as after missed events, so the 30 numbers from 11 to 40
  // have to be caught up.
  c.calls(firstNumbers(40));
  c.advance(1);
  EXPECT_EQ(c.litBoardCells(), 30);
  for (int n = 11; n <= 40; ++n)
    EXPECT_TRUE(c.boardLit(n)) << n;
  EXPECT_EQ(ball("BallEnter", "Number"), "40");
  EXPECT_EQ(ball("SmallBallA_Enter", "Number"), "39");
  EXPECT_EQ(ball("SmallBallB_Enter", "Number"), "38");
  EXPECT_EQ(ball("SmallBallC_Enter", "Number"), "37");
  // 37 lies in the N column, which runs from 31 to 45, while 40 on the large ball is three calls
  // newer.
  EXPECT_EQ(ball("SmallBallC_Enter", "Letter"), "N");
  EXPECT_EQ(ballPicture("SmallBallC_Enter"), "ball_N");
  for (const char* exit : {"BallExit", "SmallBallA_Exit", "SmallBallB_Exit", "SmallBallC_Exit"})
    EXPECT_FALSE(c.shown(exit)) << exit;
}

TEST_F(Calls, AnEventForAnotherGameOnlyStoresItsState) {
  c.calls({5, 6}, {.scheduleId = 99});
  EXPECT_EQ(c.litBoardCells(), 0);
  EXPECT_FALSE(c.shown("BallEnter"));
  EXPECT_EQ(c.textOf("CallCounter"), "0");
  // The key is the schedule id 99 followed directly by the game's date. The state is kept even
  // though the page ignores the event.
  EXPECT_EQ(c.component<GameLiveEvents>("socket").gamesBingoCalls.count("992024-05-01"), 1u);
}

// An event that carries fewer calls than the page has shown is an old one arriving late (or
// again): nothing on the page, in the speakers or on the lobby's tile goes back to it.
TEST_F(Calls, AnOlderOrRepeatedEventIsAlreadySeen) {
  c.calls({1, 2, 3, 4, 5});
  c.advance(1);
  // Forgets the clips of the first five calls, so anything spoken later would come from a stale
  // event.
  c.audio().clearEvents();
  // Both sides of the comparison are covered: five calls equal the count already shown and three
  // fall below it.
  for (const auto& stale : {std::vector<int>{1, 2, 3, 4, 5}, std::vector<int>{1, 2, 3}}) {
    c.calls(stale);
    c.advance(1);
    EXPECT_EQ(c.textOf("CallCounter"), "5");
    EXPECT_EQ(ball("BallEnter", "Number"), "05");
    EXPECT_EQ(ball("SmallBallA_Enter", "Number"), "04");
    EXPECT_EQ(c.context().vars.totalBingoCalls, 5);
    EXPECT_EQ(c.component<GamePageTicketUiManager>("MainCanvas/GamePage").CurrentBingoCallsCounter,
              5);
    EXPECT_TRUE(c.spoken().empty());
  }
  // The newest state is what the lobby and a later entry see.
  c.leave();
  EXPECT_EQ(c.textOf("MainCanvas/GameLobby/ClassicRow/Content/ClassicTile0/CallBall/Number"), "05");
  c.enter();
  // Entering again rebuilds the page from the kept state; had the three-call event replaced it,
  // the counter would say 3.
  EXPECT_EQ(c.textOf("CallCounter"), "5");
  EXPECT_EQ(c.litBoardCells(), 5);
  c.calls({1, 2, 3, 4, 5, 6});
  c.advance(0.1);
  EXPECT_EQ(c.textOf("CallCounter"), "6");
  EXPECT_TRUE(c.boardLit(6));
}

TEST(CallsDaubAssist, CalledNumbersAreHighlightedOnlyWhenTheGameAllowsIt) {
  for (int assist : {1, 0}) {
    SCOPED_TRACE(assist);
    GamePageScript c;
    const GameSpec game{.daubAssist = assist};
    c.storeTickets(game, {{17, gametest::ticketNumbers()}}, true);
    c.enter(game);
    // Cells 0 and 6 of the card are called and cell 1 is not, so cell 1 shows that assist does not
    // highlight uncalled numbers. The board lights both calls either way.
    c.calls({numberAt(0), numberAt(6)});
    const int expected = assist ? CellOnClick::kHighlighted : CellOnClick::kIdle;
    EXPECT_EQ(c.keyFound(0, 0), expected);
    EXPECT_EQ(c.keyFound(0, 6), expected);
    EXPECT_EQ(c.keyFound(0, 1), CellOnClick::kIdle);
    EXPECT_EQ(c.litBoardCells(), 2);
  }
}

TEST_F(Calls, TheSeventyFifthCallBringsGameOverTwentySecondsLater) {
  c.calls(firstNumbers(75));
  // The balls roll for 0.6 seconds before the 20-second timer starts, so the panel is due at about
  // 20.6 seconds: still hidden at 19, up at 21.
  c.advance(19);
  EXPECT_FALSE(c.shown("GameOverPanel"));
  c.advance(2);
  EXPECT_TRUE(c.shown("GameOverPanel"));
  ASSERT_TRUE(c.tap("MainCanvas/GamePage/GameOverPanel/LobbyButton"));
  EXPECT_TRUE(c.shown("GameLobby"));
  EXPECT_FALSE(c.shown("GamePage"));
}

TEST_F(Calls, AResultWithinTheTwentySecondsKeepsGameOverAway) {
  c.calls(firstNumbers(75));
  c.advance(5);
  // Somebody else wins, which is a loss for this player.
  c.deliver("new_winner", gametest::winnerPayload("other", "Ann Lee"));
  EXPECT_EQ(c.resultShown(), "loss");
  // The clock now stands at 25 seconds, past the moment when game over would have come up.
  c.advance(20);
  EXPECT_FALSE(c.shown("GameOverPanel"));
  EXPECT_EQ(c.resultShown(), "loss");
}

}  // namespace
}  // namespace lottamo
