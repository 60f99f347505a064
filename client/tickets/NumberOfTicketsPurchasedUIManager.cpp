/*
 * Keeps a map from tile key to ticket count and writes it onto the lobby tiles. The map is filled
 * from the device at start and changed by new entries, and both end in the same pass over the
 * tiles. Schedule calls are handed to the lobby, and a new game list triggers that pass again.
 */
#include "client/tickets/NumberOfTicketsPurchasedUIManager.h"

#include "client/lobby/NormalPrizeItem.h"
#include "client/lobby/RealPrizeItem.h"
#include "client/session/ClientContext.h"
#include "client/tickets/LocalTicketStore.h"

namespace lottamo {

void NumberOfTicketsPurchasedUIManager::Start() {
  auto& ctx = context(*this);
  purchasedData = LocalTicketStore(*ctx.store, *ctx.clock).countsByTileKey();
  updatePurchasedTicket();
}

void NumberOfTicketsPurchasedUIManager::addNewEntry(const std::string& key,
                                                    std::int32_t ticketCount) {
  // Replaces the old count, so callers pass the game's total and not just the tickets added.
  purchasedData[key] = ticketCount;
  updatePurchasedTicket();
}

// A tile whose game has no entry is left as it is, not set to zero. Looking up with find keeps the
// map from growing an entry for each such tile.
void NumberOfTicketsPurchasedUIManager::updatePurchasedTicket() {
  for (auto* tile : normalGames) {
    if (auto it = purchasedData.find(tile->thisGameID); it != purchasedData.end())
      tile->setNumberOfTickets(it->second);
  }
  for (auto* tile : realGames) {
    if (auto it = purchasedData.find(tile->thisGameID); it != purchasedData.end())
      tile->setNumberOfPurchasedTicketsREalgame(it->second);
  }
}

void NumberOfTicketsPurchasedUIManager::updateGameListUi(const std::vector<BingoGame>& gamelist,
                                                         std::string_view subcomponent) {
  // The lobby goes first because it may give tiles other games; counts written before that would
  // follow the old ids.
  lobby->updateGameListUi(gamelist, subcomponent);
  updatePurchasedTicket();
}

void NumberOfTicketsPurchasedUIManager::setPlayerCountDictionary(const std::string& scheduleId,
                                                                 const std::string& gameDate,
                                                                 const std::string& playerCount) {
  lobby->setPlayerCountDictionary(scheduleId, gameDate, playerCount);
}

void NumberOfTicketsPurchasedUIManager::closeAnimationPlaceholder() {
  lobby->closeAnimationPlaceholder();
}

}  // namespace lottamo
