#pragma once
// Where the server's list of running games reaches the game page: a game on the page that the
// server no longer runs has ended, whether or not its winner event arrived. The live game events
// implement it; the schedule holds it as a link and calls it with every running list.
#include <vector>

#include "client/records/BingoGame.h"

namespace lottamo {

class RunningGamesWatch {
 public:
  virtual ~RunningGamesWatch() = default;
  virtual void runningGamesNow(const std::vector<BingoGame>& running) = 0;
};

}  // namespace lottamo
