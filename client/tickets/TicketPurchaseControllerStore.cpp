/*
 * Passes the controller's saving and deleting calls on to a LocalTicketStore made for the call
 * from the context's store and clock. The controller keeps no store object as a member. Only
 * setPurchasedData does more: it also hands the new count to the manager that feeds the lobby
 * tiles.
 */
#include "client/session/ClientContext.h"
#include "client/tickets/NumberOfTicketsPurchasedUIManager.h"
#include "client/tickets/TicketPurchaseController.h"

namespace lottamo {

// Returned by value, so a caller can hold one as a local over several steps, as opening the page
// does.
LocalTicketStore TicketPurchaseController::ticketStore() const {
  auto& ctx = context(*this);
  return LocalTicketStore(*ctx.store, *ctx.clock);
}

void TicketPurchaseController::saveTicketsLocally(const std::vector<std::int32_t>& ticketIdsLocal,
                                                  const std::vector<BingoTicket>& bingoTicketsLocal,
                                                  const BingoGame& bingoGameLocal) {
  ticketStore().saveTicketsLocally(ticketIdsLocal, bingoTicketsLocal, bingoGameLocal);
}

void TicketPurchaseController::saveTicketsLocally(const BingoGame& bingoGameLocal,
                                                  const std::vector<BingoTicket>& bingoTicketsLocal,
                                                  bool loadingCompleted) {
  ticketStore().saveTicketsLocally(bingoGameLocal, bingoTicketsLocal, loadingCompleted);
}

// The key has to be in the form LocalTicketStore::gameKey gives.
void TicketPurchaseController::saveLoadingCompletedGames(const std::string& key) {
  ticketStore().saveLoadingCompletedGames(key);
}

void TicketPurchaseController::setPurchasedData(const std::string& scheduleIdLocal,
                                                const std::string& gamedateLocal,
                                                const std::string& timeLocal,
                                                std::int32_t ticketCountLocal) {
  ticketStore().setPurchasedData(scheduleIdLocal, gamedateLocal, timeLocal, ticketCountLocal);
  // This key joins schedule id and date with no separator and leaves out the time: schedule 5 on
  // 2024-05-01 becomes "52024-05-01". The count is the total owned, not the number just bought.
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
