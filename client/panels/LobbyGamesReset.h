#pragma once
// What the game page asks of the lobby when the player leaves a finished game for it: put the
// schedule's lists on the tiles again, now that the lobby is shown (real-prize tiles write their
// start time and date only while it is). The lobby controller implements it.
namespace lottamo {

class LobbyGamesReset {
 public:
  virtual ~LobbyGamesReset() = default;
  virtual void resetGamesWhenGameOver() = 0;
};

}  // namespace lottamo
