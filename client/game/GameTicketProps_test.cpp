#include "client/game/GameTicketProps.h"

#include <gtest/gtest.h>

#include "client/game/GamePageTestWorld.h"
#include "client/game/MultiTouchHandler.h"

namespace lottamo {
namespace {

using gametest::GamePageTestWorld;
using gametest::numberAt;

struct DaubFixture : ::testing::Test {
  GamePageTestWorld w;
  void enterWith(int pattern) {
    auto game = w.game(12, pattern);
    w.storeTickets(game, {{17, gametest::ticketNumbers()}, {18, gametest::ticketNumbers(5)}}, true);
    w.enter(game);
  }
  // Calls the numbers at these positions of card 0 and taps them. Each event carries every call
  // so far, as the server's do.
  void daub(const std::vector<int>& positions) {
    for (int p : positions)
      called.push_back(numberAt(p));
    w.calls(called);
    for (int p : positions)
      w.tap(0, p);
  }
  bool bingo(int card = 0) { return w.cards[card]->showsBingo(); }
  std::vector<int> called;
};

TEST_F(DaubFixture, ATapOnANumberNotCalledYetIsIgnored) {
  enterWith(0);
  w.calls({numberAt(3)});
  w.tap(0, 1);
  EXPECT_EQ(w.cards[0]->userPattern, kFreeCentreMask);
  EXPECT_EQ(w.keyFound(0, 1), CellOnClick::kIdle);
  w.tap(0, 3);
  EXPECT_EQ(w.cards[0]->userPattern, kFreeCentreMask | 1 << 3);
  EXPECT_EQ(w.keyFound(0, 3), CellOnClick::kDaubed);
  EXPECT_EQ(w.cards[0]->cellAt(3)->numberText->color, (engine::Color{255, 255, 255, 255}));
}

TEST_F(DaubFixture, FourCornersPatternShowsBingoOnTheFourthDaub) {
  enterWith(0x1101011);
  daub({0, 4, 20});
  EXPECT_FALSE(bingo());
  daub({24});
  EXPECT_TRUE(bingo());
  EXPECT_FALSE(bingo(1));
}

TEST_F(DaubFixture, AClassicColumnWinsAndFourOfARowDoNot) {
  enterWith(0);
  daub({0, 1, 3, 4});  // the top row without position 2
  EXPECT_FALSE(bingo());
  daub({7, 17, 22});
  EXPECT_FALSE(bingo());
  daub({2});  // completes the middle column (and the top row)
  EXPECT_TRUE(bingo());
}

TEST_F(DaubFixture, ANumberCalledBeforeEnteringCanBeDaubed) {
  auto game = w.game();
  w.live->BingoCalls(gametest::callPayload({numberAt(8)}));
  w.storeTickets(game, {{17, gametest::ticketNumbers()}}, true);
  w.enter(game);
  w.tap(0, 8);
  EXPECT_TRUE(w.cards[0]->isDaubed(8));
}

TEST_F(DaubFixture, TheClaimCarriesTheCardAndTheGame) {
  enterWith(0);
  daub({10, 11, 13, 14});
  ASSERT_TRUE(bingo());
  w.ctx->vars.campaignId = 0;
  w.cards[0]->bingoCall();
  ASSERT_EQ(w.http->pendingCount(), 1u);
  const auto& request = w.http->nextPending();
  EXPECT_EQ(request.url, "https://api.test/bingo/api/bingoV5");
  const auto mask = kFreeCentreMask | 1 << 10 | 1 << 11 | 1 << 13 | 1 << 14;
  EXPECT_EQ(request.body, "userpattern=" + std::to_string(mask) +
                              "&gameDate=2024-05-01&scheduleId=12&ticketid=17&socketid=me"
                              "&campaignId=0&numberOfCalls=4&currentVersion=Linux+6.11.0"
                              "&gameTime=09%3A55%3A00&previousCoins=500&proPicUrl=");
  EXPECT_TRUE(w.loading->activeSelf());
}

TEST_F(DaubFixture, EveryClaimAnswer) {
  struct Case {
    std::string answer;
    bool toast;
    bool gameOver;
    bool loaderStays;
  };
  const std::vector<Case> cases{
      {R"({"result":"success"})", false, false, true},
      {R"({"result":"fail","reason":"parameter missing"})", true, false, false},
      {R"({"result":"fail","reason":"pattern not found"})", true, false, false},
      {R"({"result":"fail","reason":"already inserted"})", false, true, false},
      {R"({"result":"fail","reason":"no ticket purchased"})", false, true, false},
      {R"({"result":"fail","reason":"no game"})", false, true, false},
      {R"({"result":"fail","reason":"something else"})", false, false, true},
      {"error", false, false, true},
  };
  for (auto& c : cases) {
    GamePageTestWorld fresh;
    auto game = fresh.game();
    fresh.storeTickets(game, {{17, gametest::ticketNumbers()}}, true);
    fresh.enter(game);
    fresh.cards[0]->bingoCall();
    if (c.answer == "error")
      fresh.http->respond(engine::HttpResponse::withStatus(500));
    else
      fresh.http->respond(engine::HttpResponse::withStatus(200, c.answer));
    fresh.advance(0);
    EXPECT_EQ(fresh.toaster->activeSelf(), c.toast) << c.answer;
    if (c.toast) {
      EXPECT_EQ(fresh.cards[0]->toastText->text, "Request failed");
    }
    EXPECT_EQ(fresh.gameOver->activeSelf(), c.gameOver) << c.answer;
    EXPECT_EQ(fresh.loading->activeSelf(), c.loaderStays) << c.answer;
  }
}

TEST_F(DaubFixture, TheTouchWarningShowsOnceForASixthFinger) {
  enterWith(0);
  auto& warning = w.world.createObject("TouchWarning");
  warning.SetActive(false);
  auto& handler = w.world.createObject("Touches").addComponent<MultiTouchHandler>();
  handler.gamePage = w.page;
  handler.touchWarningToaster = &warning;
  w.world.setTouchCount(5);
  w.advance(0);
  EXPECT_FALSE(warning.activeSelf());
  w.world.setTouchCount(6);
  w.advance(0);
  EXPECT_TRUE(warning.activeSelf());
}

}  // namespace
}  // namespace lottamo
