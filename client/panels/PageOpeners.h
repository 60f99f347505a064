#pragma once
// What a tap on a game tile opens: the ticket page of an upcoming game and the game page of a
// running one. The purchase controller (on "TicketController") and the game page's ticket manager
// (under "MainCanvas") implement these; the scene connects every tile to both.
#include <cstdint>

#include "client/records/BingoGame.h"

namespace lottamo {

class TicketPageOpener {
 public:
  virtual ~TicketPageOpener() = default;
  virtual void initializeTicketsPage(const BingoGame& game, std::int32_t playerCount) = 0;
  // Asks a guest to sign in before real-prize games.
  virtual void signInForRealGames(bool status) = 0;
};

class GamePageOpener {
 public:
  virtual ~GamePageOpener() = default;
  virtual void initializeTicketsForGamePage(const BingoGame& game) = 0;
};

}  // namespace lottamo
