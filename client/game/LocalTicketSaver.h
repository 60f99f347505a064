#pragma once
// What the game page needs from the local ticket store's writer: keeping the tickets it fetched
// as complete, so that later entries into the page make no request. The ticket purchase
// controller implements it; the scene wires it into the game page, which keeps the game library
// free of a link to the tickets library (that library calls the game page's entry point).
#include <vector>

#include "client/records/BingoGame.h"
#include "client/records/BingoTicket.h"

namespace lottamo {

class LocalTicketSaver {
 public:
  virtual ~LocalTicketSaver() = default;
  // Stores every ticket whose `purchased` is true; marks the game complete when asked.
  virtual void saveTicketsLocally(const BingoGame& bingoGameLocal,
                                  const std::vector<BingoTicket>& bingoTicketsLocal,
                                  bool loadingCompleted) = 0;
};

}  // namespace lottamo
