#pragma once
// The back key (Escape on the desktop): closes the lobby's open windows one at a time in a set
// order, leaves the game page for the lobby, and finally asks whether to quit. It never acts on
// the title screen or while a loader is up, so a request in flight is not abandoned.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace lottamo {

class BingoBallUiManager;
class GamePanelManagement;
class ResetGamePageAnimations;

class BackbuttonController : public engine::Component {
 public:
  engine::GameObject* exitPanel = nullptr;
  engine::GameObject* titleScene = nullptr;
  std::vector<engine::GameObject*> gameWindows;
  engine::GameObject* gameWindow = nullptr;
  engine::GameObject* loading = nullptr;
  engine::GameObject* gameOverPanels_a = nullptr;
  engine::GameObject* gameOverPanels_b = nullptr;
  engine::GameObject* gameOverPanels_c = nullptr;
  engine::GameObject* gameOverPanels_d = nullptr;
  engine::GameObject* gameOverPanels_e = nullptr;
  engine::Button* gameWinPanelHomeBtn = nullptr;
  engine::GameObject* noTicketObject = nullptr;
  // Leaves the game page through its reset, keeping the daubs of the game on it.
  GamePanelManagement* GamePanelManagementCs = nullptr;
  BingoBallUiManager* BingoBallUiManagerCs = nullptr;
  ResetGamePageAnimations* ResetGamePageAnimationsCs = nullptr;

  BackbuttonController();

  void Update() override;
  void showExitPanel();
  void exitGame();

 private:
  void hideGameOverPanels();
  void leaveGamePage();
};

}  // namespace lottamo
