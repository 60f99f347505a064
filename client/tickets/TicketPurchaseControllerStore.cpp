#include "client/session/ClientContext.h"
#include "client/tickets/NumberOfTicketsPurchasedUIManager.h"
#include "client/tickets/TicketPurchaseController.h"

namespace lottamo {

LocalTicketStore TicketPurchaseController::ticketStore() const {
  auto& ctx = context(*this);
  return LocalTicketStore(*ctx.store, *ctx.clock);
}

void TicketPurchaseController::saveTicketsLocaly(const std::vector<std::int32_t>& ticketIdsLocal,
                                                 const std::vector<BingoTicket>& bingoTicketsLocal,
                                                 const BingoGame& bingoGameLocal) {
  ticketStore().saveTicketsLocaly(ticketIdsLocal, bingoTicketsLocal, bingoGameLocal);
}

void TicketPurchaseController::saveTicketsLocaly(const BingoGame& bingoGameLocal,
                                                 const std::vector<BingoTicket>& bingoTicketsLocal,
                                                 bool loadingCompleted) {
  ticketStore().saveTicketsLocaly(bingoGameLocal, bingoTicketsLocal, loadingCompleted);
}

void TicketPurchaseController::saveLoadingCompletedGames(const std::string& key) {
  ticketStore().saveLoadingCompletedGames(key);
}

void TicketPurchaseController::setPurchasedData(const std::string& scheduleIdLocal,
                                                const std::string& gamedateLocal,
                                                const std::string& timeLocal,
                                                std::int32_t ticketCountLocal) {
  ticketStore().setPurchasedData(scheduleIdLocal, gamedateLocal, timeLocal, ticketCountLocal);
  if (NumberOfTicketsPurchasedUIManagerCs)
    NumberOfTicketsPurchasedUIManagerCs->addNewEntry(scheduleIdLocal + gamedateLocal,
                                                     ticketCountLocal);
}

void TicketPurchaseController::deleteSavedTickets() {
  ticketStore().deleteSavedTickets();
}

void TicketPurchaseController::deleteSavedTicketCount() {
  ticketStore().deleteSavedTicketCount();
}

void TicketPurchaseController::deleteLoadingCompletedGames() {
  ticketStore().deleteLoadingCompletedGames();
}

}  // namespace lottamo
