#pragma once
// The back key (Escape on the desktop): closes the lobby's open windows one at a time in a set
// order, leaves the game page for the lobby (on the win panel by collecting the win, as its
// button does), and finally asks whether to quit. It never acts on the title screen or while a
// loader is up, so a request in flight is not abandoned.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Button.h"

namespace lottamo {

class BingoBallUiManager;
class ResetGamePageAnimations;

class BackbuttonController : public engine::Component {
 public:
  engine::Required<engine::GameObject> exitPanel{this, "exitPanel"};
  engine::Required<engine::GameObject> titleScene{this, "titleScene"};
  std::vector<engine::GameObject*> gameWindows;
  engine::Required<engine::GameObject> gameWindow{this, "gameWindow"};
  engine::Required<engine::GameObject> loading{this, "loading"};
  engine::Required<engine::GameObject> gameOverPanels_a{this, "gameOverPanels_a"};
  engine::Required<engine::GameObject> gameOverPanels_b{this, "gameOverPanels_b"};
  engine::Required<engine::GameObject> gameOverPanels_c{this, "gameOverPanels_c"};
  engine::Required<engine::GameObject> gameOverPanels_d{this, "gameOverPanels_d"};
  engine::Required<engine::GameObject> gameOverPanels_e{this, "gameOverPanels_e"};
  engine::Required<engine::Button> gameWinPanelHomeBtn{this, "gameWinPanelHomeBtn"};
  engine::Required<engine::GameObject> noTicketObject{this, "noTicketObject"};
  // Leaves the game page through its reset, keeping the daubs of the game on it.
  engine::Required<BingoBallUiManager> BingoBallUiManagerCs{this, "BingoBallUiManagerCs"};
  engine::Required<ResetGamePageAnimations> ResetGamePageAnimationsCs{this,
                                                                      "ResetGamePageAnimationsCs"};

  BackbuttonController();

  void Update() override;
  // The back key and the back buttons: one step back from what shows.
  void showExitPanel();
  // From the game page to the lobby, keeping the daubs of the game on it.
  void leaveGame();
  void exitGame();

 private:
  void hideGameOverPanels();
};

}  // namespace lottamo
