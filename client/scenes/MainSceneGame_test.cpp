#include <gtest/gtest.h>

#include "client/game/GamePageScript.h"
#include "client/lobby/LobbyScreenBackbuttonController.h"

namespace lottamo {
namespace {

using gametest::dealtTickets;
using gametest::GamePageScript;
using gametest::GameSpec;
using gametest::numberAt;
using gametest::ticketNumbers;

// The main scene with a running classic game entered from its tile, one stored card.
struct GameScene : ::testing::Test {
  GamePageScript c;
  void SetUp() override {
    c.storeTickets({}, {{17, ticketNumbers()}}, true);
    c.enter({.players = 3});
  }
};

TEST_F(GameScene, TheNamedObjectsOfThePageAndThePanelsExist) {
  for (const char* name : {"GamePage",
                           "Ticket0",
                           "Ticket3",
                           "MainCanvas/GamePage/Tickets/Cards/Ticket0/Grid/Cell0",
                           "MainCanvas/GamePage/Tickets/Cards/Ticket0/Grid/Cell24",
                           "BingoButton0",
                           "BingoButton3",
                           "GameBackButton",
                           "MainCanvas/GamePage/Board/N1",
                           "MainCanvas/GamePage/Board/N75",
                           "CallCounter",
                           "BallEnter",
                           "SmallBallC_Enter",
                           "WinPanel",
                           "LossPanel",
                           "RealWinPanel",
                           "RealLossPanel",
                           "MainCanvas/GamePage/WinPanel/CollectButton",
                           "MainCanvas/GamePage/LossPanel/WinnerName",
                           "GameOverPanel",
                           "ClaimToaster"})
    EXPECT_NE(c.world().findAny(name), nullptr) << name;
  EXPECT_TRUE(c.shown("GamePage"));
  EXPECT_FALSE(c.shown("GameLobby"));
  EXPECT_TRUE(c.shown("Ticket0"));
  EXPECT_FALSE(c.shown("Ticket1"));
  EXPECT_EQ(c.textOf("MainCanvas/GamePage/Tickets/Cards/Ticket0/Grid/Cell0/Number"), "01");
  EXPECT_EQ(c.textOf("MainCanvas/GamePage/TopBar/Players"), "3");
}

// Two games in a row: the first lost after a claim, the second won and collected.
TEST_F(GameScene, LiveCallsAreDaubedByTapAWinnerEventEndsTheGameAndTheNextGamePlays) {
  c.calls({1, 16, 31, 46});
  EXPECT_EQ(c.textOf("CallCounter"), "4");
  EXPECT_EQ(c.textOf("MainCanvas/GamePage/Balls/BallEnter/Number"), "46");
  for (int p : {0, 1, 2, 3})
    ASSERT_TRUE(c.tapCell(0, p)) << p;
  EXPECT_FALSE(c.shown("BingoButton0"));
  c.calls({1, 16, 31, 46, 61});
  ASSERT_TRUE(c.tapCell(0, 4));
  EXPECT_TRUE(c.shown("BingoButton0"));

  ASSERT_TRUE(c.tap("BingoButton0"));
  EXPECT_TRUE(c.requested("bingoV5"));
  EXPECT_TRUE(c.shown("Loading"));
  c.answer("bingoV5", 200, R"({"result":"success"})");
  EXPECT_TRUE(c.shown("Loading"));  // until the winner is announced

  c.deliver("new_winner", gametest::winnerPayload("other", "Ann Lee"));
  EXPECT_TRUE(c.shown("LossPanel"));
  EXPECT_FALSE(c.shown("Loading"));
  EXPECT_EQ(c.textOf("MainCanvas/GamePage/LossPanel/WinnerName"), "Ann");
  ASSERT_TRUE(c.tap("MainCanvas/GamePage/LossPanel/LobbyButton"));
  EXPECT_FALSE(c.shown("GamePage"));
  EXPECT_TRUE(c.shown("GameLobby"));
  EXPECT_FALSE(c.shown("LossPanel"));

  const GameSpec next{.scheduleId = 13};
  c.storeTickets(next, {{18, ticketNumbers(3)}}, true);
  c.enter(next);
  EXPECT_EQ(c.resultShown(), "");
  EXPECT_EQ(c.litBoardCells(), 0);
  c.daubMiddleRow(0, 3, next);
  c.claim();
  c.deliver("new_winner", gametest::winnerPayload("me", "Guest Player", 0, 13));
  EXPECT_TRUE(c.shown("WinPanel"));
  ASSERT_TRUE(c.tap("MainCanvas/GamePage/WinPanel/CollectButton"));
  c.advance(2);
  EXPECT_TRUE(c.shown("GameLobby"));
  EXPECT_EQ(c.textOf("MainCanvas/GameLobby/AccountBar/Coins"), "600");
}

TEST_F(GameScene, AnotherGamesCallsLeaveThePageAsItIs) {
  c.calls({7});
  c.calls({9, 10}, {.scheduleId = 40});
  EXPECT_EQ(c.textOf("CallCounter"), "1");
  EXPECT_EQ(c.textOf("MainCanvas/GamePage/Balls/BallEnter/Number"), "07");
}

// The voice waits while the game page's own loader covers the page; the claim's loader, which
// the player has just asked for, does not silence it.
TEST(GameSceneSound, ACallArrivingWhileTheGamePagesLoaderShowsIsNotSpoken) {
  GamePageScript c;
  c.enter();  // nothing stored: the page asks for the tickets behind its loader
  ASSERT_TRUE(c.shown("GamePageLoading"));
  ASSERT_FALSE(c.shown("Loading"));
  c.calls({numberAt(10)});
  c.advance(0.1);
  EXPECT_TRUE(c.spoken().empty());
  EXPECT_EQ(c.textOf("CallCounter"), "1");

  c.answer("getTickets", 200, dealtTickets({{17, 0}}));
  c.advance(0.2);
  ASSERT_FALSE(c.shown("GamePageLoading"));
  c.daubMiddleRow();
  c.advance(0.1);
  EXPECT_EQ(c.spoken(), std::vector<std::string>{GamePageScript::voice(numberAt(14))});
  ASSERT_TRUE(c.tap("BingoButton0"));
  ASSERT_TRUE(c.shown("Loading"));
  c.calls({numberAt(10), numberAt(11), numberAt(13), numberAt(14), 75});
  c.advance(0.1);
  EXPECT_EQ(c.spoken().back(), "call_75.wav");
}

// The back key, pressed as a player presses it, in the order it takes things back.
struct BackKey : ::testing::Test {
  GamePageScript c;
  void press() {
    c.world().pressBackKey();
    c.frame();
  }
};

TEST_F(BackKey, ClosesTheLobbysWindowsOneAtATimeThenAsksToQuit) {
  // The lobby's loader stays until the first games reach the tiles.
  c.deliver(
      "CompleteGames",
      Json{{"gameList", Json::array({Json::array({GamePageScript::gameJson({.time = "10:30:00"})}),
                                     Json::array()})},
           {"gameCacheId", "c1"}});
  ASSERT_FALSE(c.shown("Loading"));
  // The windows its features open, in the order the key closes them.
  const auto windows = c.component<BackbuttonController>("MainCanvas").gameWindows;
  // Profile editor, version notice, advert, rating question, about panel, feedback thanks,
  // feedback form, tutorial clip, notification inbox, and the wallet's prize panel, sign-in
  // request, claim notice and list of cards.
  ASSERT_EQ(windows.size(), 13u);
  for (auto* window : windows)
    window->SetActive(true);
  for (std::size_t i = 0; i < windows.size(); ++i) {
    press();
    for (std::size_t k = 0; k < windows.size(); ++k)
      EXPECT_EQ(windows[k]->activeSelf(), k > i) << i << " " << k;
    EXPECT_FALSE(c.shown("ExitPanel"));
  }
  press();
  EXPECT_TRUE(c.shown("ExitPanel"));
  ASSERT_TRUE(c.tap("ExitNo"));
  EXPECT_FALSE(c.shown("ExitPanel"));
  EXPECT_FALSE(c.world().quitRequested());
  press();
  ASSERT_TRUE(c.tap("ExitYes"));
  EXPECT_TRUE(c.world().quitRequested());
}

TEST_F(BackKey, LeavesTheGamePageKeepingTheDaubsButNotWhileAClaimIsOut) {
  c.storeTickets({}, {{17, ticketNumbers()}}, true);
  c.enter();
  c.daubMiddleRow();
  ASSERT_TRUE(c.tap("BingoButton0"));
  ASSERT_TRUE(c.shown("Loading"));
  press();
  EXPECT_TRUE(c.shown("GamePage"));  // the claim is not abandoned
  c.answer("bingoV5", 200, R"({"result":"fail","reason":"pattern not found"})");
  ASSERT_FALSE(c.shown("Loading"));
  press();
  c.advance(0.1);
  EXPECT_FALSE(c.shown("GamePage"));
  EXPECT_TRUE(c.shown("GameLobby"));
  EXPECT_FALSE(c.shown("ExitPanel"));
  c.enter();
  EXPECT_EQ(c.keyFound(0, 10), CellOnClick::kDaubed);
  EXPECT_TRUE(c.bingoShown(0));
}

TEST_F(BackKey, OnALossPanelLeadsToTheLobbyAndTheNextGameShowsNoResult) {
  c.enter();
  c.deliver("new_winner", gametest::winnerPayload("other", "Ann"));
  ASSERT_TRUE(c.shown("LossPanel"));
  press();
  EXPECT_TRUE(c.shown("GameLobby"));
  EXPECT_FALSE(c.shown("LossPanel"));
  c.enter({.scheduleId = 13});
  EXPECT_EQ(c.resultShown(), "");
}

TEST_F(BackKey, DoesNothingOnTheTitle) {
  GamePageScript fresh;  // signed in: the title has gone
  ASSERT_FALSE(fresh.shown("GameTitle"));
  testsupport::ScriptedClient starting;
  starting.launch();
  ASSERT_TRUE(starting.shown("GameTitle"));
  starting.world().pressBackKey();
  starting.frame();
  EXPECT_FALSE(starting.shown("ExitPanel"));
}

}  // namespace
}  // namespace lottamo
