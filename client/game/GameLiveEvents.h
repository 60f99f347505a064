#pragma once
// The live game's share of the live channel, on the "socket" object: the handlers of the call
// and winner events, the latest call state per game and the daub masks saved per game. The maps
// live as long as the client's main scene, so a game page entered again finds its calls and
// daubs. It registers its handlers with the live channel's SocketHandler when it wakes.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "client/panels/Adverts.h"
#include "client/panels/LobbyCallPreview.h"
#include "client/panels/RunningGamesWatch.h"
#include "client/records/JsonRead.h"
#include "client/records/RandomCall.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"

namespace lottamo {

class BingoBallUiManager;
class GameResultPanels;
class SocketHandler;

class GameLiveEvents : public engine::Component, public RunningGamesWatch {
 public:
  static constexpr int kClassic = 0;
  static constexpr int kRealPrize = 1;

  // Game id -> the latest call state received for it.
  std::unordered_map<std::string, RandomCall> gamesBingoCalls;
  // Game id -> card index as decimal text -> that card's daub mask when the page was left.
  std::map<std::string, std::map<std::string, std::int32_t>> user_patterns;
  engine::Required<engine::GameObject> GameScenePage{this, "GameScenePage"};

  // Collaborators, wired by the scene. The handlers are registered with the SocketHandler.
  engine::Required<SocketHandler> socketHandler{this, "socketHandler"};
  engine::Required<BingoBallUiManager> BingoBallUiManagerCs{this, "BingoBallUiManagerCs"};
  engine::Required<GameResultPanels> GameResultPanelsCs{this, "GameResultPanelsCs"};
  engine::Required<LobbyCallPreview> lobbyCallPreview{this, "lobbyCallPreview"};
  engine::Required<Adverts> AdManagementCs{this, "AdManagementCs"};

  // How long the server has to say how a game ended before its page ends without it.
  static constexpr double kAskSeconds = 3;

  GameLiveEvents();
  void Awake() override;

  void BingoCalls(const JsonView& e);
  void BingoCallsReal(const JsonView& e);
  void Winner(const JsonView& e);
  void WinnerReal(const JsonView& e);

  // The server's running games: the game on the page ends there when the server no longer runs
  // it and no result came (its winner event lost with a broken connection, or never sent).
  void runningGamesNow(const std::vector<BingoGame>& running) override;
  // The page's game is over but the page did not hear how (a claim refused because the game
  // ended while the channel was away): the server is asked for its last calls and its winner,
  // and without an answer soon the page ends all the same.
  void askHowTheGameEnded();

  // The saved masks of a game, or null.
  const std::map<std::string, std::int32_t>* savedDaubs(const std::string& gameId) const;

 private:
  void receiveCalls(const JsonView& e, int gameType);
  void receiveWinner(const JsonView& e, int gameType);
  void endWithoutWinnerEvent(const std::string& gameId);
  void endUnheardGame();

  // Games the server has listed as running.
  std::set<std::string> seenRunning_;
  std::string unheardGame_;  // the page's game, ended, its end asked for
};

}  // namespace lottamo
