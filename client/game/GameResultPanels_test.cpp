/*
 * Plays whole game pages through GamePageScript and checks which result panel a winner event
 * opens, what it says, and what follows from it. Most tests enter a game, deliver server events or
 * tap buttons, move the clock with advance, and then read texts and visible objects by scene path.
 * Later tests cover the credit of a collected win, the silence while a result shows, and games
 * whose winner event is late or never comes. The static text helpers of GameResultPanels are
 * tested directly.
 */
#include "client/game/GameResultPanels.h"

#include <gtest/gtest.h>

#include "client/game/GamePageScript.h"
#include "client/session/ClientContext.h"
#include "engine/ui/Image.h"

namespace lottamo {
namespace {

using gametest::GamePageScript;
using gametest::GameSpec;
using gametest::winnerPayload;

constexpr const char* kCoins = "MainCanvas/GameLobby/AccountBar/Coins";
constexpr const char* kMoney = "MainCanvas/GameLobby/AccountBar/Money";
constexpr const char* kBingos = "MainCanvas/GamePage/TopBar/Bingos";

// Both pages get the same event, which names "me" as the winner, so the difference in panels comes
// from each page's own id alone.
TEST(Results, TheWinnerSeesTheWinPanelAndTheOthersTheWinnersFirstName) {
  GamePageScript winner("me");
  GamePageScript other("them");
  const auto event = winnerPayload("me", "Guest3841 Smith", 1);
  for (auto* c : {&winner, &other}) {
    c->enter();
    c->deliver("new_winner", event);
    c->advance(0.1);
  }
  EXPECT_EQ(winner.resultShown(), "win");
  EXPECT_TRUE(winner.shown("WinPanel"));
  // The sound numbers of the panels, 1 for a win and 2 for a loss, show up here as the jingle file
  // names.
  EXPECT_EQ(winner.jingles(), std::vector<std::string>{"jingle_1.wav"});
  EXPECT_EQ(other.resultShown(), "loss");
  EXPECT_EQ(other.textOf("MainCanvas/GamePage/LossPanel/WinnerName"), "Guest3841");
  EXPECT_EQ(other.component<engine::Image>("MainCanvas/GamePage/LossPanel/Avatar").sprite,
            "avatar_male");
  EXPECT_EQ(other.jingles(), std::vector<std::string>{"jingle_2.wav"});
}

// The two players differ only in user type. The panel reads the 100 coins and the 2.5 in cash from
// the context, so the guest case shows that cash is held back because of the type.
TEST(Results, WinningsTextForAGuestAndForASignedInPlayer) {
  GamePageScript guest("me", "GUEST");
  guest.enter();
  guest.deliver("new_winner", winnerPayload("me", "x"));
  EXPECT_EQ(guest.textOf("MainCanvas/GamePage/WinPanel/CoinEarn"), "You Won 100 Coins");
  EXPECT_FALSE(guest.shown("MainCanvas/GamePage/WinPanel/WithCash"));

  GamePageScript signedIn("me", "FACEBOOK");
  signedIn.enter();
  signedIn.deliver("new_winner", winnerPayload("me", "x"));
  EXPECT_EQ(signedIn.textOf("MainCanvas/GamePage/WinPanel/CoinEarn"), "");
  EXPECT_TRUE(signedIn.shown("MainCanvas/GamePage/WinPanel/WithCash"));
  EXPECT_EQ(signedIn.textOf("MainCanvas/GamePage/WinPanel/WithCash/Coins"), "100 Coins");
  EXPECT_EQ(signedIn.textOf("MainCanvas/GamePage/WinPanel/WithCash/Cash"), "$ 2.5 &");
}

// 0.125 and 0.375 are exact in binary, so their hundredfold values 12.5 and 37.5 are true ties:
// the first goes down to 12 and the second up to 38, each to the even neighbour. 10.999 becomes
// 1099.9, then 1100, and loses its decimals altogether.
TEST(Results, MoneyIsWrittenToTwoDecimalsWithoutTrailingZeros) {
  const std::vector<std::pair<double, std::string>> cases{
      {2.5, "2.5"}, {2.0, "2"}, {0.125, "0.12"}, {0.375, "0.38"}, {10.999, "11"}, {1.234, "1.23"}};
  for (auto& [amount, text] : cases)
    EXPECT_EQ(GameResultPanels::moneyText(amount), text) << amount;
}

TEST(Results, AClassicWinCountsABingoAndARealPrizeWinDoesNot) {
  GamePageScript c("me", "FACEBOOK");
  c.enter();
  EXPECT_EQ(c.textOf(kBingos), "0 Bingos");
  c.deliver("new_winner", winnerPayload("me", "x"));
  EXPECT_EQ(c.textOf(kBingos), "1 Bingos");
  ASSERT_TRUE(c.tap("MainCanvas/GamePage/WinPanel/CollectButton"));

  // The schedule id 21 has to appear in the payload below as well, or the event would count as one
  // of another game and open nothing.
  const GameSpec real{.scheduleId = 21, .type = 1};
  c.enter(real);
  ASSERT_TRUE(c.shown("GamePage"));
  c.deliver("new_winner_real", winnerPayload("me", "x", 0, 21));
  EXPECT_EQ(c.resultShown(), "win");
  // resultShown says "win" for both kinds, so the real-prize panel is checked by name.
  EXPECT_TRUE(c.shown("RealWinPanel"));
  EXPECT_EQ(c.textOf(kBingos), "1 Bingos");
}

// The panel adds one bingo locally, and the server's count may already include that win. Starting
// from 4, the text must end at 5 in both orders once the server's last count is in, not at 6.
TEST(Results, TheServersCountSettlesAWinWhetherItCameBeforeOrAfterThePanel) {
  for (const bool countFirst : {true, false}) {
    SCOPED_TRACE(countFirst ? "the server's count first" : "the panel first");
    GamePageScript c("me", "FACEBOOK");
    c.enter();
    c.deliver("NumberOfBingos", Json{{"numberOfBingos", "4"}});
    if (countFirst)
      c.deliver("NumberOfBingos", Json{{"numberOfBingos", "5"}});  // this win already in it
    // Drops what entering the game sent, so the count below covers only requests caused by the
    // win.
    c.channel().clearEmitted();
    c.deliver("new_winner", winnerPayload("me", "x"));
    int asked = 0;
    for (auto& e : c.channel().emitted())
      asked += e.name == "numberofbingos";
    EXPECT_EQ(asked, 1) << "the win asks for the server's count";
    c.deliver("NumberOfBingos", Json{{"numberOfBingos", "5"}});
    EXPECT_EQ(c.textOf(kBingos), "5 Bingos");
  }
}

// Schedule 44 is not the game on the page, so prepareResult returns false, but only after it has
// written the context. Window 3 is the classic one, and the picture link comes from the event
// because this is the loss path.
TEST(Results, AWinnerOfAnotherGameSetsTheReactionContextButOpensNoPanel) {
  GamePageScript c;
  c.enter();
  c.deliver("new_winner",
            winnerPayload("other", "Ann", 0, 44, "2024-05-02 10:00", "https://p/x.png"));
  EXPECT_EQ(c.resultShown(), "");
  const auto& vars = c.context().vars;
  EXPECT_EQ(vars.openedWinnerWindow, 3);
  EXPECT_EQ(vars.emojiChat_gameID, "2024-05-02");
  EXPECT_EQ(vars.topperImageImageUrl, "https://p/x.png");
  EXPECT_EQ(vars.gameScheduleID, "44");
  EXPECT_EQ(vars.URL_with_gameID, "");
}

// With the lobby showing, prepareResult turns the event down. The second enter checks that the
// refused result is not kept and shown later.
TEST(Results, NoPanelOnceThePlayerHasLeftTheGamePage) {
  GamePageScript c;
  c.enter();
  c.leave();
  c.deliver("new_winner", winnerPayload("me", "x"));
  EXPECT_EQ(c.resultShown(), "");
  c.enter();
  EXPECT_EQ(c.resultShown(), "");
}

TEST(Results, TheTwoTextSplitters) {
  EXPECT_EQ(GameResultPanels::DateSplitter("2024-05-01 10:00:00"), "2024-05-01");
  EXPECT_EQ(GameResultPanels::DateSplitter("nodate"), "nodate");
  EXPECT_EQ(GameResultPanels::splitter("2024-05-01 10:00:00 PM"), "2024-05-0110:00:00");
  EXPECT_EQ(GameResultPanels::splitter("one"), "one");
}

// A winner collects by the COLLECT button or by the back key: the win is credited to the shown
// balances once, the lobby shows, and the next game plays as the first did.
TEST(Results, CollectingAWinCreditsItOnceLeadsToTheLobbyAndTheNextGamePlays) {
  for (bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "COLLECT");
    GamePageScript c("me", "FACEBOOK");
    c.storeTickets({}, {{17, gametest::ticketNumbers()}}, true);
    c.enter();
    c.daubMiddleRow();
    c.claim();
    c.deliver("new_winner", winnerPayload("me", "Guest Player"));
    ASSERT_EQ(c.resultShown(), "win");
    // Read before collecting, because the expected balance further down is this amount plus the
    // 2.5 won.
    const auto money = c.textOf(kMoney);
    if (byBackKey) {
      c.world().pressBackKey();
      c.frame();
    } else {
      ASSERT_TRUE(c.tap("MainCanvas/GamePage/WinPanel/CollectButton"));
    }
    EXPECT_TRUE(c.shown("GameLobby"));
    EXPECT_FALSE(c.shown("GamePage"));
    // The back key must be used up by collecting and not also open the question about quitting.
    EXPECT_FALSE(c.shown("ExitPanel"));
    // The steps add up: coins are unchanged at 0.3 s and credited by 0.8 s, and the money follows
    // by 1.5 s. winCoins and winCash are back at zero after their credit, and the further 2 s show
    // that nothing is added twice.
    c.advance(0.3);
    EXPECT_EQ(c.textOf(kCoins), "500");  // the coins are still flying
    c.advance(0.5);
    EXPECT_EQ(c.textOf(kCoins), "600");
    EXPECT_EQ(c.context().vars.winCoins, 0);
    c.advance(0.7);
    EXPECT_EQ(c.textOf(kMoney), GameResultPanels::moneyText(std::stod(money) + 2.5));
    EXPECT_EQ(c.context().vars.winCash, 0);
    c.advance(2);
    EXPECT_EQ(c.textOf(kCoins), "600");

    // The win asks for a rating over the lobby; the back key closes the question.
    EXPECT_TRUE(c.shown("RatePanel"));
    c.world().pressBackKey();
    c.frame();
    EXPECT_FALSE(c.shown("RatePanel"));
    EXPECT_FALSE(c.shown("ExitPanel"));

    // The back key in the lobby now asks whether to quit, and collects nothing.
    c.world().pressBackKey();
    c.frame();
    EXPECT_TRUE(c.shown("ExitPanel"));
    c.advance(2);
    EXPECT_EQ(c.textOf(kCoins), "600");
    ASSERT_TRUE(c.tap("ExitNo"));

    // The same page goes on to a second game, so a panel, call count or pending win left over from
    // the first would show here. The coins must end at 700, which is 600 plus another 100.
    const GameSpec next{.scheduleId = 13};
    c.storeTickets(next, {{23, gametest::ticketNumbers(2)}}, true);
    c.enter(next);
    EXPECT_EQ(c.resultShown(), "");
    EXPECT_EQ(c.textOf("CallCounter"), "0");
    c.daubMiddleRow(0, 2, next);
    ASSERT_TRUE(c.bingoShown(0));
    c.claim();
    c.deliver("new_winner", winnerPayload("me", "Guest Player", 0, 13));
    ASSERT_EQ(c.resultShown(), "win");
    ASSERT_TRUE(c.tap("MainCanvas/GamePage/WinPanel/CollectButton"));
    c.advance(2);
    EXPECT_TRUE(c.shown("GameLobby"));
    EXPECT_EQ(c.textOf(kCoins), "700");
  }
}

// The 2 s wait is longer than the 1.5 s in which a signed-in player's money arrives in the test
// above, so an unchanged amount means that no credit came.
TEST(Results, AGuestsWinCreditsCoinsButNoMoney) {
  GamePageScript c("me", "GUEST");
  c.enter();
  c.deliver("new_winner", winnerPayload("me", "x"));
  const auto money = c.textOf(kMoney);
  ASSERT_TRUE(c.tap("MainCanvas/GamePage/WinPanel/CollectButton"));
  c.advance(2);
  EXPECT_EQ(c.textOf(kCoins), "600");
  EXPECT_EQ(c.textOf(kMoney), money);
}

TEST(Results, WhileAResultShowsCallsAreSilentAndGameOverStaysAway) {
  GamePageScript c;
  c.storeTickets({}, {{17, gametest::ticketNumbers()}}, true);
  c.enter();
  c.calls({8});
  c.deliver("new_winner", winnerPayload("other", "Ann"));
  // Switched on directly, without a claim, to see that the page hides it again within 0.6 s while
  // the loss panel is up.
  c.object("GameOverPanel").SetActive(true);  // as a refused claim would show it
  c.advance(0.6);
  EXPECT_FALSE(c.shown("GameOverPanel"));
  c.audio().clearEvents();
  // The list repeats the earlier call, so 9 is the new number, and it must not be spoken while a
  // result shows.
  c.calls({8, 9});
  c.advance(0.1);
  EXPECT_TRUE(c.spoken().empty());

  // Back in the lobby and into the game again, calls are spoken.
  ASSERT_TRUE(c.tap("MainCanvas/GamePage/LossPanel/LobbyButton"));
  c.enter();
  c.audio().clearEvents();
  // Only the 10 is heard: the 8 and 9 already on the list are not spoken again after the return.
  c.calls({8, 9, 10});
  c.advance(0.1);
  EXPECT_EQ(c.spoken(), std::vector<std::string>{"call_10.wav"});
}

// The winner event lost with a broken connection, or a game the server ended unwon: the page ends
// when the server's running list no longer has its game, as every reconnection brings one.
TEST(Results, AGameTheServerNoLongerRunsEndsOnThePageWithoutItsWinnerEvent) {
  GamePageScript c;
  c.enter();
  c.calls({5, 23, 61});
  c.channel().fireClose();
  c.channel().fireOpen();
  // Clears what the reconnection sent, so that the single message counted below is the answer to
  // the empty running list.
  c.channel().clearEmitted();
  c.running({});
  // The server is asked how the game ended; one that does not answer leaves the page to end it.
  ASSERT_EQ(c.channel().emitted().size(), 1u);
  EXPECT_EQ(c.channel().emitted()[0].name, "join");
  EXPECT_EQ((*c.channel().emitted()[0].payload)["schid"], "12");
  // Together the two waits place the end of the page between 2.5 s and 3.5 s after the empty list,
  // which leaves the server time to answer.
  c.advance(2.5);
  EXPECT_FALSE(c.shown("GameOverPanel"));
  c.advance(1);
  EXPECT_TRUE(c.shown("GameOverPanel"));
  EXPECT_EQ(c.resultShown(), "");
  EXPECT_FALSE(c.shown("MainCanvas/GamePageLoading"));
  // Back in the lobby the balances are asked for again (a game cut short is paid back), and
  // the next game plays as any other.
  const auto accountRequests = c.requestsTo("userDetailsImproved");
  ASSERT_TRUE(c.tap("MainCanvas/GamePage/GameOverPanel/LobbyButton"));
  c.advance(0.5);
  EXPECT_TRUE(c.shown("GameLobby"));
  ASSERT_EQ(c.requestsTo("userDetailsImproved"), accountRequests + 1);
  c.answer("userDetailsImproved", 200,
           Json{{"name", "Guest Player"}, {"coins", 520}, {"money", 0}}.dump());
  EXPECT_EQ(c.textOf("MainCanvas/GameLobby/AccountBar/Coins"), "520");
  const GameSpec next{.scheduleId = 13};
  c.enter(next);
  c.calls({7}, next);
  c.deliver("new_winner", winnerPayload("them", "Ava Stone", 0, 13));
  EXPECT_EQ(c.resultShown(), "loss");
}

// Ends the game in the same way as the test before, but the balance request fails with 503. The
// 500 coins given at the start must stay, since there is no new figure to show.
TEST(Results, ABalanceRefreshWithoutAnAnswerLeavesTheLobbyAsItWas) {
  GamePageScript c("me", "GUEST", 500);
  c.enter();
  c.calls({5, 23, 61});
  c.running({});
  c.advance(3.5);
  ASSERT_TRUE(c.shown("GameOverPanel"));
  ASSERT_TRUE(c.tap("MainCanvas/GamePage/GameOverPanel/LobbyButton"));
  c.advance(0.5);
  c.answer("userDetailsImproved", 503);
  c.advance(0.5);
  EXPECT_TRUE(c.shown("GameLobby"));
  EXPECT_FALSE(c.shown("SignInNotice")) << "the player is signed in; only the balances wait";
  EXPECT_EQ(c.textOf("MainCanvas/GameLobby/AccountBar/Coins"), "500");
}

// Follows the path that otherwise ends in the game over panel, with an empty list and 3.5 s
// without an answer. The claim made beforehand turns that end into a win.
TEST(Results, AnAcceptedClaimIsAWinWhenItsWinnerEventIsLost) {
  GamePageScript c("me");
  c.storeTickets({}, {{17, gametest::ticketNumbers()}}, true);
  c.enter();
  c.daubMiddleRow();
  c.claim();
  c.running({});
  c.advance(3.5);
  EXPECT_EQ(c.resultShown(), "win");
  EXPECT_FALSE(c.shown("GameOverPanel"));
  // The event arriving late after all changes nothing.
  c.deliver("new_winner", winnerPayload("me", "Guest Player"));
  EXPECT_EQ(c.resultShown(), "win");
}

// The claim goes with the socket id of its moment; a channel that broke and came back has a new
// one by the time the winner event names the old.
TEST(Results, AWinnerWhoseChannelCameBackWithANewIdStillSeesTheWin) {
  GamePageScript c("me");
  c.storeTickets({}, {{17, gametest::ticketNumbers()}}, true);
  c.enter();
  c.daubMiddleRow();
  c.claim();
  c.channel().fireClose();
  c.channel().fireOpen();
  // From here the page goes by "me-again" while the event still says "me", so comparing with the
  // current id alone would open the loss panel.
  c.deliver("joinreply", Json{{"socketid", "me-again"}, {"online", 2}});
  c.deliver("new_winner", winnerPayload("me", "Guest Player"));
  EXPECT_EQ(c.resultShown(), "win");
}

// The server answers in time here: the list grows by 7 and 70, and the winner follows. Both must
// still take effect although the running list was already empty.
TEST(Results, AServerThatIsAskedHowTheGameEndedBringsItsLastCallsAndItsWinner) {
  GamePageScript c;
  c.enter();
  c.calls({5, 23, 61});
  c.running({});
  c.calls({5, 23, 61, 7, 70});
  c.deliver("new_winner", winnerPayload("them", "Ava Stone"));
  EXPECT_EQ(c.resultShown(), "loss");
  EXPECT_EQ(c.textOf("MainCanvas/GamePage/LossPanel/WinnerName"), "Ava");
  EXPECT_TRUE(c.boardLit(70));
  // Longer than the 3.5 s after which an unanswered page has ended, so this shows that the result
  // called that end off.
  c.advance(4);
  EXPECT_FALSE(c.shown("GameOverPanel"));
}

// Two cases that must not end the page: a list that still holds its game, and an empty list that
// comes once the loss panel is up.
TEST(Results, ARunningListThatStillHasTheGameOrCameAfterTheResultChangesNothing) {
  GamePageScript c;
  c.enter();
  c.calls({5, 23});
  c.running({GameSpec{}});
  EXPECT_FALSE(c.shown("GameOverPanel"));
  c.deliver("new_winner", winnerPayload("them", "Ava Stone"));
  c.running({});
  EXPECT_EQ(c.resultShown(), "loss");
  EXPECT_FALSE(c.shown("GameOverPanel"));
}

}  // namespace
}  // namespace lottamo
