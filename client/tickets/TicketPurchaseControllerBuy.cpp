/*
 * Sends the selected tickets as one purchase and acts on the answer. A tap lists the purchase as
 * pending on the device and then starts the request. Success stores the tickets, balance and
 * counts before the pending entry goes; any other answer starts a settlement with the service and
 * keeps the selection. From the tap until the answer is handled the loader is up and the close
 * button is hidden.
 */
#include "client/lobby/ScheduleKeys.h"
#include "client/net/PurchaseBody.h"
#include "client/net/WebService.h"
#include "client/panels/Adverts.h"
#include "client/panels/GamePanelManagement.h"
#include "client/session/ClientContext.h"
#include "client/tickets/TicketPageUiManager.h"
#include "client/tickets/TicketParser.h"
#include "client/tickets/TicketPurchaseController.h"

namespace lottamo {

namespace {

// At this many owned tickets buying ends and the game is marked as completely loaded.
constexpr std::int32_t kMostTickets = 4;

}  // namespace

void TicketPurchaseController::buyButtonOnClick() {
  auto& ctx = context(*this);
  if (ctx.vars.numberOfTicketsSelected <= 0) {
    noTicketToaster->show();
    return;
  }
  ticketLoader(GamePanelManagement::kOn);
  closeButton->SetActive(false);
  std::string body = buildPurchaseBody(selectedTickets, selectedBingoGame.schedule_id,
                                       selectedBingoGame.date_string, ctx.vars.campaignId,
                                       ctx.vars.numberOfTicketsPurchased);
  // Written down first: a purchase the service takes whose answer is lost must still be found.
  purchaseKey_ = LocalTicketStore::gameKey(selectedBingoGame);
  ticketStore().savePendingPurchase(selectedBingoGame);
  purchaseInFlight_ = true;
  // A settlement that was already waiting for an answer compares this number and discards that
  // answer as stale.
  ++purchasesSent_;
  StartCoroutine(purchase(selectedBingoGame, std::move(body)));
}

// Both arguments are taken by value because the coroutine outlives the tap.
engine::Task<> TicketPurchaseController::purchase(BingoGame game, std::string body) {
  std::string answer;
  co_await webServiceCS->executeWebservice(
      webServiceCS->services().PURCHASETICKET, std::move(body),
      [&answer](const std::string& result) { answer = result; });
  // Cleared before the answer is handled: reconcile sends no request while a purchase of the same
  // game counts as in flight, and would first sit out a pause.
  purchaseInFlight_ = false;
  onPurchaseAnswer(game, answer);
}

void TicketPurchaseController::onPurchaseAnswer(const BingoGame& game, const std::string& answer) {
  std::string coins;
  lastPurchaseResult_ = ResultParser::purchasedTickets(answer, coins);
  context(*this).log->info("ticket purchase for game " + tileKey(game) + ": " +
                           lastPurchaseResult_);
  if (lastPurchaseResult_ == "success") {
    onPurchaseSuccess(game, answer, coins);
    // Removed last, so a run killed while the success is being stored still finds the entry at the
    // next start.
    ticketStore().deletePendingPurchase(LocalTicketStore::gameKey(game));
    return;
  }
  // A refusal bought nothing, but an answer that is not the service's ("error" after a lost
  // reply) may hide a sale; the service is asked either way.
  reconcileOne(LocalTicketStore::gameKey(game));
  // The selection and the previewed balance stay as they were, so the player can try again.
  closeButton->SetActive(true);
  ticketLoader(GamePanelManagement::kOff);
  if (lastPurchaseResult_ == "insufficient balance")
    noCoinAlert();
  else if (lastPurchaseResult_ == "limitReach")
    onLimitReach();
  else
    onInternalError();
}

void TicketPurchaseController::onPurchaseSuccess(const BingoGame& game, const std::string& answer,
                                                 const std::string& coins) {
  auto& vars = context(*this).vars;
  // With 1 ticket owned and 2 selected this gives 3; the selected count must be added before it is
  // zeroed.
  vars.numberOfTicketsPurchased += vars.numberOfTicketsSelected;
  vars.numberOfTicketsSelected = 0;
  TicketPageUiManagerCs->setPurchasedTickets();
  ticketLoader(GamePanelManagement::kOff);
  closeButton->SetActive(true);
  // Needs the selection that was sent, so it has to run before the clear below.
  saveTicketsLocally(ResultParser::purchasedTicketsIds(answer), selectedTickets, game);
  selectedTickets.clear();
  setCoinLabels(coins);
  if (vars.numberOfTicketsPurchased >= kMostTickets) {
    buyButton->SetActive(false);
    saveLoadingCompletedGames(LocalTicketStore::gameKey(game));
  }
  AdManagementCs->ShowFullVideodAd();
  setPurchasedData(game.schedule_id, game.date_string, game.time_string,
                   vars.numberOfTicketsPurchased);
}

}  // namespace lottamo
