#pragma once
// Where the game's live calls reach the lobby: the tile of a running game previews its newest
// call. The lobby controller implements it; the live game events hold it as a link.
#include "client/records/RandomCall.h"

namespace lottamo {

class LobbyCallPreview {
 public:
  virtual ~LobbyCallPreview() = default;
  // `gameType` is 0 for a classic game and 1 for a real-prize game.
  virtual void setRandomCalls(const RandomCall& randomCall, int gameType) = 0;
};

}  // namespace lottamo
