#pragma once
// The calls of the game on the page: each call event's new numbers are marked on the board (and
// highlighted on the cards with daub assist) exactly once per entry into the page, the newest is
// spoken, the last four roll over one large and three small balls, and twenty seconds after the
// 75th call without a result the game-over panel comes up. Lives on the game page, so it sees
// events only while the page shows.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "client/records/RandomCall.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Text.h"

namespace lottamo {

class GameLiveEvents;
class GamePageTicketUiManager;
class GamePanelManagement;
class GameTicketProps;
class RecentBingoCallTable;
class SoundManager;

class BingoBallUiManager : public engine::Component {
 public:
  static constexpr double kGameEndDelay = 20;
  static constexpr double kCheckGameEndDelay = 600000;  // seconds

  // Ball pictures by column, B to O.
  std::vector<std::string> ballsImage{"ball_B", "ball_I", "ball_N", "ball_G", "ball_O"};
  engine::Required<engine::Text> callCounterText{this, "callCounterText"};
  engine::Required<SoundManager> audio{this, "audio"};
  std::vector<std::string> uiBalldata;
  std::string nowOpendGameID;
  int totalCalls_ = 0;
  bool isGameScene = false;
  engine::Required<engine::GameObject> ballEnter{this, "ballEnter"};
  engine::Required<engine::GameObject> ballExit{this, "ballExit"};
  engine::Required<engine::GameObject> smallBallA_Enter{this, "smallBallA_Enter"};
  engine::Required<engine::GameObject> smallBallA_Exit{this, "smallBallA_Exit"};
  engine::Required<engine::GameObject> smallBallB_Enter{this, "smallBallB_Enter"};
  engine::Required<engine::GameObject> smallBallB_Exit{this, "smallBallB_Exit"};
  engine::Required<engine::GameObject> smallBallC_Enter{this, "smallBallC_Enter"};
  engine::Required<engine::GameObject> smallBallC_Exit{this, "smallBallC_Exit"};
  engine::Required<engine::GameObject> gamePanel{this, "gamePanel"};
  engine::Required<engine::GameObject> gameWindow{this, "gameWindow"};
  engine::Required<engine::GameObject> GameLobby{this, "GameLobby"};
  engine::Required<engine::GameObject> gameOverPanel{this, "gameOverPanel"};
  engine::Required<engine::GameObject> gameOverPanel_a{this, "gameOverPanel_a"};
  engine::Required<engine::GameObject> gameOverPanel_b{this, "gameOverPanel_b"};
  engine::Required<engine::GameObject> gameOverPanel_c{this, "gameOverPanel_c"};
  engine::Required<engine::GameObject> gameOverPanel_d{this, "gameOverPanel_d"};
  std::vector<GameTicketProps*> gameCards;

  // Collaborators, wired by the scene.
  engine::Required<GamePageTicketUiManager> GamePageTicketUiManagerCs{this,
                                                                      "GamePageTicketUiManagerCs"};
  engine::Required<RecentBingoCallTable> RecentBingoCallTableCs{this, "RecentBingoCallTableCs"};
  engine::Required<GamePanelManagement> GamePanelManagementCs{this, "GamePanelManagementCs"};
  engine::Required<GameLiveEvents> liveEvents{this, "liveEvents"};

  BingoBallUiManager();

  void OnEnable() override;
  void OnDisable() override;

  // The page now shows game `gameId`, of which no call is shown yet.
  void showGame(const std::string& gameId);
  // Shows a call state on the page if the page is showing (the flag is not used).
  void fireRandomData(const RandomCall& randomCall, bool isAlreadyStarted = false);
  engine::Task<> handleGameUIUpdate(RandomCall randomCall, bool isAlreadyStarted);
  void gameEnd();
  void checkGameend();
  // The game-over panel now, its loaders down: the game ended without a result for this page.
  void showGameOver();
  void cancelInvokeGameLoss();
  // Keeps the cards' daub masks for the game on the page, for the next entry.
  void getCurrentGameData();

  static int getImageIndex(const std::string& letter);
  static std::string setZeroBeforeIt(int num);
  // Letter and number of a ball label ("B 05").
  static std::pair<std::string, std::string> splitData(const std::string& data);

 private:
  // Returns whether the ball was showing, then hides it.
  static bool takeDown(engine::GameObject& ball);
  void showCall(engine::GameObject& ball, const std::string& label);
  static void hide(engine::GameObject& ball);
  static bool shown(const engine::GameObject* object);
};

}  // namespace lottamo
