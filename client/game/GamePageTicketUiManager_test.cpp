/*
 * Plays the game page from the outside through a scripted client and checks what a player would
 * see, what is requested and what is left on the device. A test usually stores tickets, enters the
 * game, feeds calls or an answer to the ticket request, advances the clock, and then reads cards,
 * board and panels. Tickets must be stored before entry, since the page lays them out as it opens.
 * Time moves through the script's clock, so waits are written as the page's own constants plus a
 * small margin. Each test builds its own script; only the restart test shares a device folder
 * between two of them.
 */
#include "client/game/GamePageTicketUiManager.h"

#include <gtest/gtest.h>

#include "client/game/ClassicPatterns.h"
#include "client/game/GamePageScript.h"
#include "client/game/RecentBingoCallTable.h"
#include "client/panels/GamePanelManagement.h"
#include "client/session/ClientContext.h"
#include "engine/platform/TestFolder.h"

namespace lottamo {
namespace {

using gametest::dealtTickets;
using gametest::GamePageScript;
using gametest::GameSpec;
using gametest::numberAt;
using gametest::ticketNumbers;

// Schedule id, date and time joined by "#", the key for stored tickets and for the mark that a
// game's list is complete. Daubs are keyed differently, by id and date run together:
// "122024-05-01".
constexpr const char* kStoreKey = "12#2024-05-01#09:55:00";
constexpr const char* kPattern = "MainCanvas/GamePage/PatternFrame/";

std::string patternCell(const char* grid, int position) {
  return std::string(kPattern) + grid + gametest::numbered("/P", position);
}

// Folds the 25 cells of a grid into a pattern mask, bit i for cell i, so it compares directly with
// the pattern constants. Cells 0 and 12 showing, for example, give 1 + 4096 = 4097.
std::int32_t shownMask(GamePageScript& c, const char* grid) {
  std::int32_t mask = 0;
  for (int i = 0; i < 25; ++i)
    mask |= c.shown(patternCell(grid, i)) << i;
  return mask;
}

TEST(GamePage, FourStoredTicketsShowAtOnceWithoutARequestAndReplayTheCalls) {
  GamePageScript c;
  // The last argument says whether the stored list is already complete: with true no ticket
  // request follows, while the next test passes false and gets one.
  c.storeTickets(
      {},
      {{1, ticketNumbers(0)}, {2, ticketNumbers(1)}, {3, ticketNumbers(2)}, {4, ticketNumbers(3)}},
      true);
  c.calls({numberAt(0), numberAt(1)});  // made while the player is in the lobby
  c.enter();
  EXPECT_EQ(c.shownCards(), 4);
  EXPECT_FALSE(c.requested("getTickets"));
  EXPECT_EQ(c.textOf(GamePageScript::cellPath(2, 0) + "/Number"), ticketNumbers(2).substr(0, 2));
  EXPECT_EQ(c.litBoardCells(), 2);
  EXPECT_EQ(c.textOf("CallCounter"), "2");
  EXPECT_EQ(c.keyFound(0, 0), CellOnClick::kHighlighted);
  EXPECT_FALSE(c.shown("NoTicket"));
  EXPECT_FALSE(c.shown("TicketLoading"));
  EXPECT_FALSE(c.shown("GamePageLoading"));
  EXPECT_EQ(c.textOf("MainCanvas/GamePage/TopBar/Players"), "2");
  const auto& vars = c.context().vars;
  EXPECT_TRUE(vars.isCardPurchased);
  // The game id is the schedule id followed directly by the date, "12" and "2024-05-01", with no
  // separator.
  EXPECT_EQ(vars.currentGameID, "122024-05-01");
  EXPECT_EQ(vars.winCoins, 100);
  EXPECT_EQ(vars.GameDate_for_gift, "2024-05-01 00:00:00");
}

TEST(GamePage, TwoStoredTicketsThenTheServiceAddsAThirdAndTheDeviceKeepsAllThree) {
  GamePageScript c;
  c.storeTickets({}, {{1, ticketNumbers(0)}, {2, ticketNumbers(1)}}, false);
  c.enter();
  EXPECT_EQ(c.shownCards(), 2);
  EXPECT_TRUE(c.shown("TicketLoading"));
  ASSERT_EQ(c.requestsTo("getTickets"), 1u);
  EXPECT_EQ(c.http().requests()[c.requestTo("getTickets")].url,
            std::string(testsupport::ScriptedClient::kRestBase) +
                "getTickets?schid=12&gamedate=2024-05-01");
  // Pairs are ticket id and number set. Tickets 2 and 1 are already on the page, so only 9 is
  // added, as card 2, and the order of the answer does not move the stored cards.
  c.answer("getTickets", 200, dealtTickets({{2, 1}, {9, 4}, {1, 0}}));
  c.advance(0.2);
  EXPECT_EQ(c.shownCards(), 3);
  EXPECT_EQ(c.card(2).bingoTicket.ticket_id, 9);
  EXPECT_EQ(c.textOf(GamePageScript::cellPath(2, 0) + "/Number"), ticketNumbers(4).substr(0, 2));
  EXPECT_FALSE(c.shown("TicketLoading"));
  EXPECT_FALSE(c.shown("GamePageLoading"));

  const auto saved = Json::parse(Prefs::read(c.store(), Prefs::kSavedTickets));
  std::vector<std::string> ids;
  for (auto& [id, numbers] : saved[kStoreKey].items())
    ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "9"}));
  // The 1 marks the list as complete, which is what spares the second entry its request.
  EXPECT_EQ(Json::parse(Prefs::read(c.store(), Prefs::kLoadingCompletedGames))[kStoreKey], 1);

  // Known complete now: the next entry asks for nothing.
  c.leave();
  c.enter();
  EXPECT_EQ(c.shownCards(), 3);
  EXPECT_EQ(c.requestsTo("getTickets"), 1u);
}

// The service's tickets come in after calls have begun: the new cards show the earlier calls
// highlighted as the stored cards do, and the catch-up says no number again.
TEST(GamePage, CardsFetchedAfterCallsBeganAreHighlightedForTheEarlierCalls) {
  GamePageScript c;
  c.storeTickets({}, {{1, ticketNumbers(0)}}, false);
  c.enter();
  // The list passed is the whole call history, not just the new numbers; the later step therefore
  // repeats these two before adding a third. The second argument of numberAt picks the number set,
  // here the one ticket 9 will bring.
  c.calls({numberAt(0), numberAt(6, 1)});
  c.advance(0.1);
  // Two numbers arriving together are spoken once. The same count is checked again after the
  // fetched card is laid out, so a replay that spoke would fail there.
  EXPECT_EQ(c.spoken().size(), 1u);
  c.answer("getTickets", 200, dealtTickets({{1, 0}, {9, 1}}));
  c.advance(0.2);
  ASSERT_EQ(c.shownCards(), 2);
  EXPECT_EQ(c.keyFound(0, 0), CellOnClick::kHighlighted);
  EXPECT_EQ(c.keyFound(1, 6), CellOnClick::kHighlighted);
  EXPECT_EQ(c.keyFound(1, 0), CellOnClick::kIdle);
  EXPECT_EQ(c.spoken().size(), 1u);

  // Play goes on on both cards.
  c.calls({numberAt(0), numberAt(6, 1), numberAt(7, 1)});
  EXPECT_EQ(c.keyFound(1, 7), CellOnClick::kHighlighted);
  ASSERT_TRUE(c.tapCell(1, 6));
  EXPECT_EQ(c.keyFound(1, 6), CellOnClick::kDaubed);
  EXPECT_TRUE(c.card(1).isDaubed(6));
}

TEST(GamePage, AFailedOrEmptyTicketsAnswerIsAskedAgain) {
  GamePageScript c;
  c.enter();
  EXPECT_TRUE(c.shown("GamePageLoading"));
  c.answer("getTickets", 503);
  // The loader goes away with the failure itself, without waiting for the retry a second later.
  EXPECT_FALSE(c.shown("GamePageLoading"));
  c.advance(GamePageTicketUiManager::kTicketRetrySeconds + 0.1);
  ASSERT_EQ(c.requestsTo("getTickets"), 2u);
  // A 200 answer whose body reports a failure must lead to a retry just as the 503 did, so the
  // status code alone cannot decide it.
  c.answer("getTickets", 200, R"({"result":"fail","reason":"parameter missing"})");
  c.advance(GamePageTicketUiManager::kTicketRetrySeconds + 0.1);
  ASSERT_EQ(c.requestsTo("getTickets"), 3u);
  c.answer("getTickets", 200, dealtTickets({}));
  c.advance(0.2);
  EXPECT_EQ(c.shownCards(), 0);
  EXPECT_TRUE(c.shown("NoTicket"));
  EXPECT_FALSE(c.context().vars.isCardPurchased);
}

TEST(GamePage, LeavingAndReenteringKeepsTheDaubsAndTheBingo) {
  GamePageScript c;
  c.storeTickets({}, {{1, ticketNumbers(0)}, {2, ticketNumbers(1)}}, true);
  c.enter();
  std::vector<int> row;
  // Positions 10 to 14 form one line, and 12 is the free centre, so four daubs complete it.
  for (int p : {10, 11, 13, 14})
    row.push_back(numberAt(p));
  // Card 1 gets a single daub that completes nothing, so after re-entry a bingo restored on the
  // wrong card would show.
  row.push_back(numberAt(3, 1));
  c.calls(row);
  for (int p : {10, 11, 13, 14})
    ASSERT_TRUE(c.tapCell(0, p));
  ASSERT_TRUE(c.tapCell(1, 3));
  ASSERT_TRUE(c.bingoShown(0));
  c.leave();
  EXPECT_FALSE(c.shown("GamePage"));
  EXPECT_TRUE(c.shown("GameLobby"));

  c.enter();
  EXPECT_TRUE(c.bingoShown(0));
  EXPECT_FALSE(c.bingoShown(1));
  EXPECT_EQ(c.keyFound(0, 10), CellOnClick::kDaubed);
  EXPECT_TRUE(c.daubedLooking(0, 10));
  EXPECT_EQ(c.keyFound(1, 3), CellOnClick::kDaubed);
  EXPECT_EQ(c.keyFound(0, 0), CellOnClick::kIdle);
  EXPECT_EQ(c.card(1).userPattern, kFreeCentreMask | 1 << 3);
}

// Daubs reach the device's store in one write a second after they are made, so a client killed
// in the middle of a game and started again on the same device finds its cards as they were.
TEST(GamePage, DaubsAreKeptOnTheDeviceAsTheyAreMadeAndComeBackAfterARestart) {
  // Declared outside the inner block so that the folder outlives the first client and the second
  // one opens the same store.
  engine::TestFolder device;
  const std::vector<std::pair<int, std::string>> tickets{{7, ticketNumbers(0)},
                                                         {9, ticketNumbers(1)}};
  std::vector<int> row;
  for (int p : {10, 11, 13, 14})
    row.push_back(numberAt(p));
  row.push_back(numberAt(3, 1));
  {
    GamePageScript first("me", "GUEST", 500, device.path());
    first.storeTickets({}, tickets, true);
    first.enter();
    first.calls(row);
    for (int p : {10, 11, 13})
      ASSERT_TRUE(first.tapCell(0, p));
    ASSERT_TRUE(first.tapCell(1, 3));
    // The taps are still waiting for the batch, so nothing is written yet. Advancing 1.1 seconds
    // passes the one-second limit and brings the write.
    EXPECT_EQ(Prefs::read(first.settingsStore(), Prefs::kSavedDaubs), "{}");
    first.advance(GamePageTicketUiManager::kDaubBatchSeconds + 0.1);
    const auto saved = Json::parse(Prefs::read(first.settingsStore(), Prefs::kSavedDaubs));
    // Masks are kept under the ticket id as a string, not under the card's place on the page. Card
    // 0's three taps add 1024 + 2048 + 8192 = 11264 to the centre bit.
    EXPECT_EQ(saved["122024-05-01"]["cards"],
              (Json{{"7", kFreeCentreMask | 1 << 10 | 1 << 11 | 1 << 13},
                    {"9", kFreeCentreMask | 1 << 3}}));
    // The last daub of the line, then the process ends without leaving the page.
    ASSERT_TRUE(first.tapCell(0, 14));
    // Without this wait the last daub would still be in the batch when the client is destroyed,
    // and the line would come back incomplete.
    first.advance(GamePageTicketUiManager::kDaubBatchSeconds + 0.1);
  }

  GamePageScript c("me", "GUEST", 500, device.path());
  // No tickets are stored for this client, so its cards too come from the folder the first one
  // left.
  c.enter();
  EXPECT_EQ(c.card(0).userPattern, kFreeCentreMask | 1 << 10 | 1 << 11 | 1 << 13 | 1 << 14);
  EXPECT_EQ(c.card(1).userPattern, kFreeCentreMask | 1 << 3);
  EXPECT_EQ(c.keyFound(0, 14), CellOnClick::kDaubed);
  EXPECT_TRUE(c.daubedLooking(1, 3));
  EXPECT_EQ(c.keyFound(0, 0), CellOnClick::kIdle);
  EXPECT_TRUE(c.bingoShown(0));
  EXPECT_FALSE(c.bingoShown(1));

  // Another game on the same device starts clean.
  const GameSpec second{.scheduleId = 13};
  c.leave();
  // Ticket id 7 and its numbers are reused on purpose: daubs looked up by ticket id without the
  // game would reappear here.
  c.storeTickets(second, {{7, ticketNumbers(0)}}, true);
  c.enter(second);
  EXPECT_EQ(c.card(0).userPattern, kFreeCentreMask);
}

TEST(GamePage, AnotherGameStartsWithOnlyTheCentreDaubed) {
  GamePageScript c;
  c.storeTickets({}, {{1, ticketNumbers(0)}}, true);
  c.enter();
  c.calls({numberAt(0)});
  ASSERT_TRUE(c.tapCell(0, 0));
  c.leave();
  const GameSpec second{.scheduleId = 13};
  // The same numbers as in the first game, so a daub left on cell 0 would be seen.
  c.storeTickets(second, {{5, ticketNumbers(0)}}, true);
  c.enter(second);
  EXPECT_EQ(c.card(0).userPattern, kFreeCentreMask);
  EXPECT_EQ(c.keyFound(0, 0), CellOnClick::kIdle);
  EXPECT_FALSE(c.daubedLooking(0, 0));
  EXPECT_EQ(c.litBoardCells(), 0);
  EXPECT_EQ(c.context().vars.currentGameID, "132024-05-01");
}

TEST(GamePage, ThePatternZoomPlaysOnlyOnTheFirstEntryOfAGame) {
  GamePageScript c;
  auto& zoom = c.component<engine::Animator>("MainCanvas/GamePage/PatternFrame");
  c.enter();
  EXPECT_EQ(zoom.currentStateName(), "Zoom");
  EXPECT_TRUE(c.shown("PatternBackdrop"));
  // The page is dimmed only while the pattern zooms in.
  c.advance(GamePageTicketUiManager::kPatternZoomSeconds + 0.1);
  EXPECT_EQ(zoom.currentStateName(), "def");
  EXPECT_FALSE(c.shown("PatternBackdrop"));
  c.leave();
  c.enter();
  EXPECT_EQ(zoom.currentStateName(), "def");
  EXPECT_FALSE(c.shown("PatternBackdrop"));
}

TEST(GamePage, ACalledNumberLightsItsBoardCellInItsColumnsColourUntilTheNextGame) {
  GamePageScript c;
  c.enter();
  auto& board = c.component<RecentBingoCallTable>("GamePage");
  auto cell = [&](int n) { return c.component<engine::Image>(GamePageScript::boardCell(n)).color; };
  // Columns hold fifteen numbers each: (7 - 1) / 15 gives column 0 and (52 - 1) / 15 gives column
  // 3. The uncalled 8 shares a column with 7, which shows that cells are coloured one by one.
  c.calls({7, 52});
  EXPECT_EQ(cell(7), board.columnColours[0]);
  EXPECT_EQ(cell(52), board.columnColours[3]);
  EXPECT_EQ(cell(8), board.uncalledCell);
  EXPECT_TRUE(c.boardLit(7));
  EXPECT_FALSE(c.boardLit(8));
  c.leave();
  c.enter({.scheduleId = 13});
  EXPECT_EQ(cell(7), board.uncalledCell);
  EXPECT_FALSE(c.boardLit(7));
}

TEST(GamePage, AFixedPatternIsShownAsItIs) {
  GamePageScript c;
  // The set bits are 0, 4, 12, 20 and 24: the four corners and the centre.
  c.enter({.pattern = 0x1101011});
  for (int i = 0; i < 25; ++i) {
    const bool corner = i == 0 || i == 4 || i == 12 || i == 20 || i == 24;
    EXPECT_EQ(c.shown(patternCell("Pattern", i)), corner) << i;
    EXPECT_FALSE(c.shown(patternCell("ClassicPattern", i))) << i;
  }
}

TEST(GamePage, AClassicGameRotatesThroughTheThirteenLines) {
  GamePageScript c;
  c.enter();
  auto& page = c.component<GamePageTicketUiManager>("MainCanvas/GamePage");
  // Entered 0.2 seconds ago; sampled half-way through each second: a blank second, then a
  // line, starting with line 0.
  c.advance(0.3);
  for (int round = 0; round < 14; ++round) {
    EXPECT_EQ(shownMask(c, "ClassicPattern"), 0) << round;
    c.advance(1.0);
    EXPECT_EQ(shownMask(c, "ClassicPattern"), kClassicBingoPatterns[round % 13]) << round;
    c.advance(1.0);
  }
  EXPECT_EQ(shownMask(c, "Pattern"), 0);
  c.leave();
  c.enter({.scheduleId = 13, .pattern = 0x1101011});
  // Longer than one blank and one line together. An empty grid could still be a blank second, so
  // the running flag is checked as well.
  c.advance(3);
  EXPECT_EQ(shownMask(c, "ClassicPattern"), 0);
  EXPECT_FALSE(page.isClassicAnimationRunning);
}

// The ticket page takes the player into a game ten seconds before its start; the page's own
// countdown shows from fifteen seconds down.
TEST(GamePage, TheCountdownShowsOnlyInTheLastFifteenSeconds) {
  GamePageScript c;
  // Half a second off the whole seconds, so each tick reads a clear whole number, and samples
  // half-way between ticks.
  using namespace std::chrono;
  const auto now = c.clock().utcNow();
  const auto fraction = duration<double>(now - floor<seconds>(now)).count();
  // Lands on a half second either way: a fraction of 0.2 advances 0.3, and 0.7 advances 0.8 into
  // the next second.
  c.advance(fraction < 0.5 ? 0.5 - fraction : 1.5 - fraction);
  const auto start = floor<seconds>(c.clock().utcNow()) + seconds(20);
  const hh_mm_ss time{start - floor<days>(start)};
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(time.hours().count()),
                int(time.minutes().count()), int(time.seconds().count()));
  const auto game = c.game({.time = text});

  // Switches the panel first, as the page expects, and skips the script's enter(), whose 0.2
  // seconds would shift the samples. Entry is 19.5 seconds before the start.
  c.component<GamePanelManagement>("MainCanvas").startOnGoingGame();
  c.component<GamePageTicketUiManager>("MainCanvas/GamePage").initializeTicketsForGamePage(game);
  c.frame();
  EXPECT_FALSE(c.shown("CountDown"));
  // The latest tick was 4 seconds after entry with 15.5 seconds left, which reads "15". Fourteen
  // seconds later the latest tick had 1.5 left and reads "1".
  c.advance(4.5);
  EXPECT_TRUE(c.shown("CountDown"));
  EXPECT_EQ(c.textOf("MainCanvas/GamePage/CountDown/Text"), "15");
  c.advance(14.0);
  EXPECT_EQ(c.textOf("MainCanvas/GamePage/CountDown/Text"), "1");
  c.advance(1.0);
  EXPECT_FALSE(c.shown("CountDown"));
  // The text is still set on the tick that hides the countdown, with half a second left.
  EXPECT_EQ(c.textOf("MainCanvas/GamePage/CountDown/Text"), "Go");
  c.advance(1.0);
  EXPECT_FALSE(c.shown("CountDown"));
  // The repeating call must have ended by itself, or it would go on ticking through the game.
  EXPECT_FALSE(c.component<GamePageTicketUiManager>("MainCanvas/GamePage")
                   .IsInvoking("call_difference_time"));
}

}  // namespace
}  // namespace lottamo
