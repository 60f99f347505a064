#pragma once
// What the live channel asks of the game schedule: show the cached schedule when the channel
// opens, save it when the app leaves, and restart its next-game timers and display lists when the
// app returns. The schedule component implements it and registers with the SocketHandler.
namespace lottamo {

class GameScheduleHooks {
 public:
  virtual ~GameScheduleHooks() = default;
  virtual void initializeGamesCache() = 0;
  virtual void saveGamesCache() = 0;
  // Stops each list's running next-game timer and starts one for its first game.
  virtual void startNextGameNormal() = 0;
  virtual void startNextGameRealprize() = 0;
  virtual void refreshGamesImproved(int gameType) = 0;
};

}  // namespace lottamo
