/*
 * Fills one row in two passes, running games and then upcoming ones, keeping the order of each
 * list and stopping once the row is full.
 */
#include "client/lobby/GameDisplayList.h"

#include "client/lobby/RemainingTime.h"

namespace lottamo {

std::vector<BingoGame> makeCompleteGamesListImproved(const std::vector<BingoGame>& onGoingGames,
                                                     const std::vector<BingoGame>& upcomingGames,
                                                     std::int32_t gameType, double timeDifference,
                                                     const engine::DeviceClock& clock) {
  std::vector<BingoGame> shown;
  for (auto& game : onGoingGames) {
    if (shown.size() == kTilesPerRow)
      break;
    if (game.game_type == gameType && hasStarted(game, timeDifference, clock))
      shown.push_back(game);
  }
  // Neither kind nor start is checked here, so the caller must pass upcoming games of the row's
  // own kind.
  for (auto& game : upcomingGames) {
    if (shown.size() == kTilesPerRow)
      break;
    shown.push_back(game);
  }
  return shown;
}

}  // namespace lottamo
