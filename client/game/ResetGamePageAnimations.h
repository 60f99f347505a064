#pragma once
// Puts the game page back to blank: on entering a game (cells idle with black numbers, balls
// hidden) and on leaving the page for the lobby (pattern cells, cards and balls hidden).
#include <vector>

#include "client/panels/LobbyGamesReset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Animator.h"

namespace lottamo {

class CellOnClick;
class GamePanelManagement;

class ResetGamePageAnimations : public engine::Component {
 public:
  std::vector<CellOnClick*> cells_;
  std::vector<engine::GameObject*> patternCells;
  std::vector<engine::GameObject*> GameCards;
  std::vector<engine::GameObject*> bingoBalls;
  engine::Required<engine::GameObject> Loader{this, "Loader"};
  bool permission = false;
  engine::Required<engine::Animator> patternZoom{this, "patternZoom"};

  engine::Required<GamePanelManagement> GamePanelManagementCs{this, "GamePanelManagementCs"};
  // Resets the lobby's game listing when a finished game is left.
  engine::Required<LobbyGamesReset> GameLobbyUiManagerCs{this, "GameLobbyUiManagerCs"};

  ResetGamePageAnimations();

  void resetForNewGame();
  void resetCellsAnimationGamePage();
  void resetCellsAnimationGamePage(bool permission_);
  void resetPatterZooM();

 private:
  void afterLeaving();
};

}  // namespace lottamo
