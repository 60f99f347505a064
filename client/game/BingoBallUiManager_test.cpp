#include "client/game/BingoBallUiManager.h"

#include <gtest/gtest.h>

#include <numeric>

#include "client/game/CallParser.h"
#include "client/game/GamePageTestWorld.h"

namespace lottamo {
namespace {

using gametest::GamePageTestWorld;

std::vector<int> firstNumbers(int count) {
  std::vector<int> numbers(count);
  std::iota(numbers.begin(), numbers.end(), 1);
  return numbers;
}

struct CallsFixture : ::testing::Test {
  GamePageTestWorld w;
  void SetUp() override { w.enter(w.game()); }
  // Lights the board down again, so only what the next event marks is lit.
  void dimBoard() {
    for (int n = 1; n <= 75; ++n)
      w.board->cells[n]->color.a = RecentBingoCallTable::kUncalledAlpha;
  }
  std::string ballText(engine::GameObject* ball, int child) {
    return ball->children()[child]->getComponent<engine::Text>()->text;
  }
};

TEST_F(CallsFixture, AFirstCallShowsTheLargeBallMarksTheBoardAndIsSpoken) {
  w.calls({7});
  EXPECT_TRUE(w.ballEnter->activeSelf());
  EXPECT_EQ(w.ballEnter->getComponent<engine::Image>()->sprite, "ball_B");
  EXPECT_EQ(ballText(w.ballEnter, 0), "07");
  EXPECT_EQ(ballText(w.ballEnter, 1), "B");
  EXPECT_EQ(w.board->cells[7]->color.a, 255);
  EXPECT_EQ(w.litBoardCells(), 1);
  EXPECT_TRUE(w.board->isCalled("07"));
  w.advance(0.1);
  EXPECT_EQ(w.audio->playedClips("voice"), std::vector<std::string>{"call_7.wav"});
}

TEST_F(CallsFixture, ThirtyNineThenFortyCallsMarkOneNumber) {
  w.calls(firstNumbers(39));
  EXPECT_EQ(w.litBoardCells(), 39);
  dimBoard();
  w.calls(firstNumbers(40));
  EXPECT_EQ(w.litBoardCells(), 1);
  EXPECT_EQ(w.board->cells[40]->color.a, 255);
  EXPECT_EQ(w.tickets->CurrentBingoCallsCounter, 40);
  EXPECT_EQ(w.ctx->vars.totalBingoCalls, 40);
}

TEST_F(CallsFixture, TenThenFortyCallsMarkThirtyAndTheBallsShowTheLastFour) {
  w.calls(firstNumbers(10));
  dimBoard();
  w.calls(firstNumbers(40));
  EXPECT_EQ(w.litBoardCells(), 30);
  for (int n = 11; n <= 40; ++n)
    EXPECT_TRUE(w.board->isCalled(twoDigits(n))) << n;
  EXPECT_EQ(ballText(w.balls->ballEnter, 0), "40");
  EXPECT_EQ(ballText(w.balls->smallBallA_Enter, 0), "39");
  EXPECT_EQ(ballText(w.balls->smallBallB_Enter, 0), "38");
  EXPECT_EQ(ballText(w.balls->smallBallC_Enter, 0), "37");
  EXPECT_EQ(ballText(w.balls->smallBallC_Enter, 1), "N");
}

TEST_F(CallsFixture, AnEventForAnotherGameOnlyStoresItsState) {
  w.calls({5, 6}, 99);
  EXPECT_EQ(w.litBoardCells(), 0);
  EXPECT_FALSE(w.ballEnter->activeSelf());
  EXPECT_EQ(w.live->gamesBingoCalls.count("992024-05-01"), 1u);
}

TEST_F(CallsFixture, DaubAssistHighlightsCalledNumbersOnlyWhenOn) {
  gametest::GamePageTestWorld off;
  for (auto* world : {&w, &off}) {
    auto game = world == &w ? world->game(12, 0, 1) : world->game(12, 0, 0);
    world->storeTickets(game, {{17, gametest::ticketNumbers()}}, true);
    world->enter(game);
    world->calls({gametest::numberAt(0), gametest::numberAt(6)});
  }
  EXPECT_EQ(w.keyFound(0, 0), CellOnClick::kHighlighted);
  EXPECT_EQ(w.keyFound(0, 6), CellOnClick::kHighlighted);
  EXPECT_EQ(w.keyFound(0, 1), CellOnClick::kIdle);
  EXPECT_EQ(off.keyFound(0, 0), CellOnClick::kIdle);
  EXPECT_EQ(off.litBoardCells(), 2);
}

TEST_F(CallsFixture, TheSeventyFifthCallBringsGameOverTwentySecondsLater) {
  w.calls(firstNumbers(75));
  w.advance(19);
  EXPECT_FALSE(w.gameOver->activeSelf());
  w.advance(2);
  EXPECT_TRUE(w.gameOver->activeSelf());
}

TEST_F(CallsFixture, AResultWithinTheTwentySecondsKeepsGameOverAway) {
  w.calls(firstNumbers(75));
  w.advance(5);
  w.live->Winner(gametest::winnerPayload("other", "Ann Lee"));
  EXPECT_TRUE(w.panels->normalGameLossPanel->activeSelf());
  w.advance(20);
  EXPECT_FALSE(w.gameOver->activeSelf());
}

}  // namespace
}  // namespace lottamo
