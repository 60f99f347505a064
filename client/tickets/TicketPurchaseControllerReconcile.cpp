#include "client/lobby/ScheduleKeys.h"
#include "client/net/WebService.h"
#include "client/records/Constants.h"
#include "client/records/TextParse.h"
#include "client/session/ClientContext.h"
#include "client/tickets/NumberOfTicketsPurchasedUIManager.h"
#include "client/tickets/TicketParser.h"
#include "client/tickets/TicketPurchaseController.h"

namespace lottamo {

namespace {

// The game a stored key names: schedule id, UTC date and time.
std::optional<BingoGame> gameOfKey(const std::string& key) {
  const auto parts = textparse::split(key, '#');
  if (parts.size() != 3 || parts[0].empty() || parts[1].empty())
    return std::nullopt;
  BingoGame game;
  game.schedule_id = parts[0];
  game.date_string = parts[1];
  game.time_string = parts[2];
  return game;
}

}  // namespace

void TicketPurchaseController::reconcilePurchases() {
  for (const auto& key : ticketStore().pendingPurchases())
    reconcileOne(key);
}

void TicketPurchaseController::reconcileOne(const std::string& key) {
  if (reconciling_.insert(key).second)
    StartCoroutine(reconcile(key));
}

engine::Task<> TicketPurchaseController::reconcile(std::string key) {
  auto& ctx = context(*this);
  const auto game = gameOfKey(key);
  if (!game) {
    ticketStore().deletePendingPurchase(key);
    reconciling_.erase(key);
    co_return;
  }
  for (int attempt = 1;; ++attempt) {
    // A purchase of this game sent meanwhile makes any answer asked for before it stale.
    const auto sent = purchasesSent_;
    std::string answer;
    if (!(purchaseInFlight_ && purchaseKey_ == key)) {
      co_await webServiceCS->executeWebservice(
          webServiceCS->services().GET_TICKETS, game->schedule_id, game->date_string,
          [&answer](const std::string& result) { answer = result; });
    }
    const bool current = sent == purchasesSent_ && !(purchaseInFlight_ && purchaseKey_ == key);
    if (current && !answer.empty() && answer != Constants::ERROR) {
      settlePurchase(key, *game, ResultParser::parseTickets(answer));
      break;
    }
    if (attempt >= kReconcileAttempts) {
      ctx.log->info("ticket purchase for game " + tileKey(*game) +
                    " still unanswered; asked again at the next start");
      break;
    }
    co_await engine::WaitForSeconds{kReconcileRetrySeconds};
  }
  reconciling_.erase(key);
}

void TicketPurchaseController::settlePurchase(const std::string& key, const BingoGame& game,
                                              const std::vector<BingoTicket>& dealt) {
  auto store = ticketStore();
  // No ticket dealt: the service no longer knows the game, and nothing can be owned in it.
  if (!dealt.empty()) {
    store.saveOwnedTickets(game, dealt);
    const auto owned = store.savedTicketCount(game);
    NumberOfTicketsPurchasedUIManagerCs->addNewEntry(game.schedule_id + game.date_string, owned);
    context(*this).log->info("ticket purchase for game " + tileKey(game) +
                             " settled: " + std::to_string(owned) + " tickets owned");
    // The coins went with the lost answer; the shown balance is the one from before the sale.
    if (owned > 0)
      balanceRefresherCs->askBalances([this](const AccountDetails& account) {
        setCoinLabels(std::to_string(account.getCoin()));
      });
    // An open page of this game that counts other tickets than the service starts over.
    if (pageOpen_ && LocalTicketStore::gameKey(selectedBingoGame) == key &&
        owned != context(*this).vars.numberOfTicketsPurchased)
      initializeTicketsPage(selectedBingoGame, 0);
  }
  store.deletePendingPurchase(key);
}

}  // namespace lottamo
