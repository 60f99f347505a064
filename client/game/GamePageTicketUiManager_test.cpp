#include "client/game/GamePageTicketUiManager.h"

#include <gtest/gtest.h>

#include "client/game/GamePageTestWorld.h"
#include "client/game/LocalTicketSaver.h"

namespace lottamo {
namespace {

using gametest::GamePageTestWorld;
using gametest::numberAt;
using gametest::ticketNumbers;

struct RecordingSaver : LocalTicketSaver {
  std::vector<int> savedIds;
  bool completed = false;
  void saveTicketsLocally(const BingoGame&, const std::vector<BingoTicket>& tickets,
                          bool loadingCompleted) override {
    savedIds.clear();
    for (auto& t : tickets)
      savedIds.push_back(t.ticket_id);
    completed = loadingCompleted;
  }
};

// A tickets answer: four dealt tickets, the listed ids owned.
std::string dealt(const std::vector<std::pair<int, int>>& ownedIdAndShift) {
  Json list = Json::array();
  for (auto& [id, shift] : ownedIdAndShift)
    list.push_back({{"ticket", ticketNumbers(shift)},
                    {"randomno", 7},
                    {"time", "t"},
                    {"hash", "h"},
                    {"myticket", 1},
                    {"ticketid", id}});
  while (list.size() < 4)
    list.push_back({{"ticket", ticketNumbers(9)}, {"randomno", 1}, {"myticket", 0}});
  return list.dump();
}

struct PageFixture : ::testing::Test {
  GamePageTestWorld w;
  RecordingSaver saver;
  void SetUp() override { w.tickets->ticketSaver = &saver; }
  int shownCards() const {
    int n = 0;
    for (auto* card : w.cards)
      n += card->gameObject().activeSelf();
    return n;
  }
};

TEST_F(PageFixture, FourStoredTicketsShowAtOnceWithoutARequestAndReplayTheCalls) {
  auto game = w.game();
  w.storeTickets(
      game,
      {{1, ticketNumbers(0)}, {2, ticketNumbers(1)}, {3, ticketNumbers(2)}, {4, ticketNumbers(3)}},
      true);
  w.live->BingoCalls(gametest::callPayload({numberAt(0), numberAt(1)}));
  w.enter(game);
  EXPECT_EQ(shownCards(), 4);
  EXPECT_EQ(w.http->requests().size(), 0u);
  EXPECT_EQ(w.cards[2]->cellsInGamePage[0]->text, ticketNumbers(2).substr(0, 2));
  EXPECT_EQ(w.litBoardCells(), 2);
  EXPECT_EQ(w.keyFound(0, 0), CellOnClick::kHighlighted);
  EXPECT_FALSE(w.noTicket->activeSelf());
  EXPECT_TRUE(w.ctx->vars.isCardPurchased);
  EXPECT_EQ(w.ctx->vars.currentGameID, "122024-05-01");
  EXPECT_EQ(w.ctx->vars.winCoins, 100);
  EXPECT_EQ(w.ctx->vars.GameDate_for_gift, "2024-05-01 00:00:00");
}

TEST_F(PageFixture, TwoStoredTicketsThenTheServiceAddsAThird) {
  auto game = w.game();
  w.storeTickets(game, {{1, ticketNumbers(0)}, {2, ticketNumbers(1)}}, false);
  w.enter(game);
  EXPECT_EQ(shownCards(), 2);
  EXPECT_TRUE(w.ticketLoader->activeSelf());
  ASSERT_EQ(w.http->pendingCount(), 1u);
  EXPECT_EQ(w.http->nextPending().url,
            "https://api.test/bingo/api/getTickets?schid=12&gamedate=2024-05-01");
  w.http->respond(engine::HttpResponse::withStatus(200, dealt({{2, 1}, {9, 4}, {1, 0}})));
  w.advance(0.2);
  EXPECT_EQ(shownCards(), 3);
  EXPECT_EQ(w.cards[2]->bingoTicket.ticket_id, 9);
  EXPECT_EQ(saver.savedIds, (std::vector<int>{1, 2, 9}));
  EXPECT_TRUE(saver.completed);
  EXPECT_FALSE(w.ticketLoader->activeSelf());
  EXPECT_FALSE(w.gameLoading->activeSelf());
}

TEST_F(PageFixture, AFailedOrEmptyTicketsAnswerIsAskedAgain) {
  auto game = w.game();
  w.enter(game);
  EXPECT_TRUE(w.gameLoading->activeSelf());
  w.http->respond(engine::HttpResponse::withStatus(503));
  w.advance(0);
  EXPECT_FALSE(w.gameLoading->activeSelf());
  w.advance(GamePageTicketUiManager::kTicketRetrySeconds + 0.1);
  ASSERT_EQ(w.http->requests().size(), 2u);
  w.http->respond(
      engine::HttpResponse::withStatus(200, R"({"result":"fail","reason":"parameter missing"})"));
  w.advance(GamePageTicketUiManager::kTicketRetrySeconds + 0.1);
  ASSERT_EQ(w.http->requests().size(), 3u);
  w.http->respond(engine::HttpResponse::withStatus(200, dealt({})));
  w.advance(0.2);
  EXPECT_EQ(shownCards(), 0);
  EXPECT_TRUE(w.noTicket->activeSelf());
  EXPECT_FALSE(w.ctx->vars.isCardPurchased);
}

TEST_F(PageFixture, LeavingAndReenteringKeepsTheDaubsAndTheBingo) {
  auto game = w.game();
  w.storeTickets(game, {{1, ticketNumbers(0)}, {2, ticketNumbers(1)}}, true);
  w.enter(game);
  std::vector<int> row;
  for (int p : {10, 11, 13, 14})
    row.push_back(numberAt(p));
  row.push_back(numberAt(3, 1));
  w.calls(row);
  for (int p : {10, 11, 13, 14})
    w.tap(0, p);
  w.tap(1, 3);
  ASSERT_TRUE(w.cards[0]->showsBingo());
  w.leave();
  EXPECT_FALSE(w.page->activeSelf());
  EXPECT_EQ(shownCards(), 0);

  w.enter(game);
  EXPECT_TRUE(w.cards[0]->showsBingo());
  EXPECT_FALSE(w.cards[1]->showsBingo());
  EXPECT_EQ(w.keyFound(0, 10), CellOnClick::kDaubed);
  EXPECT_EQ(w.keyFound(1, 3), CellOnClick::kDaubed);
  EXPECT_EQ(w.keyFound(0, 0), CellOnClick::kIdle);
  EXPECT_EQ(w.cards[1]->userPattern, kFreeCentreMask | 1 << 3);
}

TEST_F(PageFixture, AnotherGameStartsWithOnlyTheCentreDaubed) {
  auto first = w.game(12);
  w.storeTickets(first, {{1, ticketNumbers(0)}}, true);
  w.enter(first);
  w.calls({numberAt(0)});
  w.tap(0, 0);
  w.leave();
  auto second = w.game(13);
  w.storeTickets(second, {{5, ticketNumbers(0)}}, true);
  w.enter(second);
  EXPECT_EQ(w.cards[0]->userPattern, kFreeCentreMask);
  EXPECT_EQ(w.keyFound(0, 0), CellOnClick::kIdle);
  EXPECT_EQ(w.litBoardCells(), 0);
}

TEST_F(PageFixture, TheZoomPlaysOnlyOnTheFirstEntryOfAGame) {
  auto& zoom = w.page->addComponent<engine::Animator>(engine::AnimatorController{
      "def", {"def", "ZooM"}, {{"", "ZooM", "ZooM", {}, 0}, {"", "def", "def", {}, 0}}});
  auto& backdrop = w.world.createObject("Backdrop", w.page);
  w.tickets->patternZoom = &zoom;
  w.tickets->patternTransparentBG = &backdrop;
  auto game = w.game();
  w.enter(game);
  EXPECT_EQ(zoom.currentStateName(), "ZooM");
  EXPECT_TRUE(backdrop.activeSelf());
  w.leave();
  w.enter(game);
  EXPECT_EQ(zoom.currentStateName(), "def");
  EXPECT_FALSE(backdrop.activeSelf());
}

TEST_F(PageFixture, AFixedPatternIsShownAsItIs) {
  w.enter(w.game(12, 0x1101011));
  for (int i = 0; i < 25; ++i) {
    const bool corner = i == 0 || i == 4 || i == 12 || i == 20 || i == 24;
    EXPECT_EQ(w.patternCells[i]->activeSelf(), corner) << i;
    EXPECT_FALSE(w.classicCells[i]->activeSelf());
  }
}

TEST_F(PageFixture, AClassicGameRotatesThroughTheThirteenLines) {
  auto shownMask = [&] {
    std::int32_t mask = 0;
    for (int i = 0; i < 25; ++i)
      mask |= w.classicCells[i]->activeSelf() << i;
    return mask;
  };
  w.enter(w.game(12, 0));
  // Sampled half-way through each second: a blank second, then a line, starting with line 0.
  w.advance(0.5);
  for (int round = 0; round < 14; ++round) {
    EXPECT_EQ(shownMask(), 0) << round;
    w.advance(1.0);
    EXPECT_EQ(shownMask(), kClassicBingoPatterns[round % 13]) << round;
    w.advance(1.0);
  }
  w.enter(w.game(12, 0x1101011));
  w.advance(3);
  EXPECT_EQ(shownMask(), 0);
  EXPECT_FALSE(w.tickets->isClassicAnimationRunning);
}

TEST_F(PageFixture, TheCountdownShowsOnlyInTheLastFifteenSeconds) {
  Json json{{"scheduleid", "12"},
            {"gamedateutc", "2024-05-01"},
            {"gametime", "10:00:20"},
            {"pattern", "0"}};
  // Half a second off the whole seconds, so each tick reads a clear whole number, and samples
  // half-way between ticks.
  w.clock->advance(std::chrono::milliseconds(500));
  w.enter(BingoGame(json, false, 0, *w.clock));
  EXPECT_FALSE(w.countDown->activeSelf());
  w.advance(4.5);
  EXPECT_TRUE(w.countDown->activeSelf());
  EXPECT_EQ(w.countDownText->text, "15");
  w.advance(14.0);
  EXPECT_EQ(w.countDownText->text, "1");
  w.advance(1.0);
  EXPECT_FALSE(w.countDown->activeSelf());
  EXPECT_EQ(w.countDownText->text, "Go");
  w.advance(1.0);
  EXPECT_FALSE(w.countDown->activeSelf());
  EXPECT_FALSE(w.tickets->IsInvoking("call_difference_time"));
}

}  // namespace
}  // namespace lottamo
