/*
 * Opens, runs and closes the ticket page for one upcoming game. Opening resets the purchase
 * counters, starts a once-a-second countdown and fills the page either from tickets stored on the
 * device or from a request that repeats until some are dealt. Opening also takes a new page
 * number, and a request loop ends once its number is no longer current or the page is closed. The
 * countdown and the close button end in the same cancel step, but only the countdown can hand the
 * player over to the game page.
 */
#include "client/tickets/TicketPurchaseController.h"

#include "client/lobby/ScheduleKeys.h"
#include "client/net/WebService.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/TextParse.h"
#include "client/session/ClientContext.h"
#include "client/tickets/TicketPageCountdown.h"
#include "client/tickets/TicketPageUiManager.h"
#include "client/tickets/TicketParser.h"
#include "engine/core/World.h"

namespace lottamo {

namespace {

constexpr const char* kCountdown = "get_difference_time";

}  // namespace

TicketPurchaseController::TicketPurchaseController() {
  // The countdown is started and cancelled by this same name, so all three uses share one
  // constant.
  registerMethod(kCountdown, [this] { get_difference_time(); });
  registerMethod("buyButtonOnClick", [this] { buyButtonOnClick(); });
  registerMethod("closeTicketPage", [this] { closeTicketPage(); });
  registerMethod("closeSignInWindow", [this] { closeSignInWindow(); });
}

void TicketPurchaseController::initializeTicketsPage(const BingoGame& bingoGame,
                                                     std::int32_t playerCount) {
  auto& vars = context(*this).vars;
  vars.numberOfTicketsPurchased = 0;
  vars.numberOfTicketsSelected = 0;
  vars.ticketPrice = bingoGame.ticket_cost;
  selectedTickets.clear();
  // A new number makes a request loop left over from an earlier opening stop at its next check,
  // even when the same game is opened again.
  ++page_;
  pageOpen_ = true;

  // The first step runs in the next frame, once the page below knows its game.
  CancelInvoke(kCountdown);
  InvokeRepeating(kCountdown, 0, 1);

  // Must come before initPlayerCount, which reads or overwrites the player count of the selected
  // game.
  selectedBingoGame = bingoGame;
  initPlayerCount(playerCount);

  const LocalTicketStore store = ticketStore();
  // With every ticket owned there is nothing left to deal, so no request is made and the loader is
  // taken down here.
  if (store.isLoadingCompleted(bingoGame)) {
    ticketLoader(GamePanelManagement::kOff);
    TicketPageUiManagerCs->updateTickets(store.ticketsFromLocalStorage(bingoGame), bingoGame,
                                         bingoGame.pattern);
  } else {
    retrieveTickets(bingoGame);
  }

  ticketPageCoinText->text = currentCoinCount->text;
}

void TicketPurchaseController::retrieveTickets(const BingoGame& bingoGame) {
  StartCoroutine(fetchTickets(bingoGame, page_));
}

// The game is taken by value because the coroutine outlives the caller's reference, and the page
// number is the one current at the start.
engine::Task<> TicketPurchaseController::fetchTickets(BingoGame game, std::uint64_t page) {
  // Without a pause a game the service no longer deals would be asked for in every frame, and a
  // closed page would go on asking for good.
  while (page == page_ && pageOpen_) {
    std::string answer;
    co_await webServiceCS->executeWebservice(
        webServiceCS->services().GET_TICKETS, game.schedule_id, game.date_string,
        [&answer](const std::string& result) { answer = result; });
    // The page may have closed or been reopened during the wait; a late answer must not fill it.
    if (page != page_ || !pageOpen_)
      co_return;
    auto tickets = ResultParser::parseTickets(answer);
    if (!tickets.empty()) {
      TicketPageUiManagerCs->updateTickets(tickets, game, game.pattern);
      co_return;
    }
    context(*this).log->debug("ticket page: no tickets dealt for game " + tileKey(game) +
                              ", asking again");
    co_await engine::WaitForSeconds{kRetrySeconds};
  }
}

void TicketPurchaseController::get_difference_time() {
  const auto text = displayTimerInTicket(startByDeviceClock(selectedBingoGame, 0));
  TicketPageUiManagerCs->countDownTimer(text);
}

std::string TicketPurchaseController::displayTimerInTicket(PreciseLocalTime gameStartTime) {
  auto& ctx = context(*this);
  // Measured by the device's clock against the start corrected by the server time offset, as
  // every countdown to a game's start is.
  const auto start = gameStartTime + std::chrono::duration<double>(ctx.vars.timeDifference);
  const double left = (start - preciseLocalNow(*ctx.clock)).count();
  // A start 13 seconds away shows 00:00:13, 00:00:12 and 00:00:11 on successive ticks; at ten
  // there is no text and the page ends.
  if (auto text = ticketPageCountdown(left))
    return *text;

  // Without players there is no game to hand over to, so the page just closes.
  if (dynamicPlayerCount > 0) {
    GamePanelManagementCs->startOnGoingGame();
    GamePageTicketUiManagerCs->initializeTicketsForGamePage(selectedBingoGame);
  }
  cancelTicketPageCounter();
  TicketPurchasePanel->SetActive(false);
  return "00:00:00";
}

void TicketPurchaseController::cancelTicketPageCounter() {
  CancelInvoke(kCountdown);
  // A page closed while its tickets were still being asked for leaves no loader behind.
  if (pageOpen_)
    ticketLoader(GamePanelManagement::kOff);
  // Cleared only after the loader check above has read it; a waiting request loop sees it and
  // gives up.
  pageOpen_ = false;
  GamePanelManagementCs->closeTicketPanel();
}

void TicketPurchaseController::closeTicketPage() {
  cancelTicketPageCounter();
}

// Zero means no count was given: 5 for a game that has 2 players shows 5, while 0 keeps the 2.
void TicketPurchaseController::initPlayerCount(std::int32_t count) {
  if (count != 0) {
    selectedBingoGame.no_of_players = count;
    dynamicPlayerCount = count;
  } else {
    dynamicPlayerCount = selectedBingoGame.no_of_players;
  }
  TicketPageUiManagerCs->setPlayerCountInTicketPurchasePanel(
      std::to_string(selectedBingoGame.no_of_players));
}

void TicketPurchaseController::setPlayerCountFromSocket(const std::string& key,
                                                        const std::string& playercount) {
  if (textparse::trim(key) !=
      countKey(selectedBingoGame.schedule_id, selectedBingoGame.date_string))
    return;
  // The text is shown before it is parsed, so "many" appears on the page while both stored counts
  // keep their last number.
  TicketPageUiManagerCs->setPlayerCountInTicketPurchasePanel(playercount);
  const auto count = textparse::toInt32(playercount);
  if (!count)
    return;
  selectedBingoGame.no_of_players = *count;
  dynamicPlayerCount = *count;
}

void TicketPurchaseController::signInForRealGames(bool type) {
  (type ? mustSignInWindowUnskippable : mustSignInWindow)->SetActive(true);
}

void TicketPurchaseController::closeSignInWindow() {
  mustSignInWindow->SetActive(false);
}

void TicketPurchaseController::noCoinAlert() {
  noCoinsAlert->show();
}

void TicketPurchaseController::onLimitReach() {
  ticketTimeLimitToaster->show();
}

void TicketPurchaseController::onInternalError() {
  onInternalErrorToaster->show();
}

void TicketPurchaseController::ticketLoader(const char* status) {
  GamePanelManagementCs->ticketLoading(status);
}

void TicketPurchaseController::setCoinLabels(const std::string& coins) {
  currentUserCoins->text = coins;
  ticketPageCoinText->text = coins;
}

}  // namespace lottamo
