// The lobby controller's routing of live calls to the tiles of their games.
#include "client/lobby/GameLobbyUiManager.h"
#include "client/lobby/NormalPrizeItem.h"
#include "client/lobby/RealPrizeItem.h"

namespace lottamo {

void GameLobbyUiManager::setRandomCalls(const RandomCall& randomCall, int gameType) {
  const auto id = randomCall.getGameUniqueId();
  if (gameType == 1) {
    if (auto tile = realprizeGamesDictionary.find(id); tile != realprizeGamesDictionary.end())
      tile->second->receivingBingoCallsRealGame(randomCall);
  } else if (gameType == 0) {
    if (auto tile = normalGamesDictionary.find(id); tile != normalGamesDictionary.end())
      tile->second->receivingBingoCalls(randomCall);
  }
}

}  // namespace lottamo
