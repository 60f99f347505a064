#include "client/lobby/LobbyScreenBackbuttonController.h"

#include "client/game/BingoBallUiManager.h"
#include "client/game/ResetGamePageAnimations.h"
#include "client/panels/GamePanelManagement.h"
#include "client/session/ClientContext.h"

namespace lottamo {

namespace {

bool shown(const engine::GameObject* object) {
  return object && object->activeInHierarchy();
}

void hide(engine::GameObject* object) {
  object->SetActive(false);
}

}  // namespace

BackbuttonController::BackbuttonController() {
  registerMethod("showExitPanel", [this] { showExitPanel(); });
  registerMethod("leaveGame", [this] { leaveGame(); });
  registerMethod("exitGame", [this] { exitGame(); });
  registerMethod("closeExitPanel", [this] { hide(exitPanel); });
}

void BackbuttonController::Update() {
  if (world().backKeyDown() && !shown(titleScene))
    showExitPanel();
}

void BackbuttonController::showExitPanel() {
  if (!shown(gameWindow)) {
    for (auto* window : gameWindows) {
      if (!shown(window))
        continue;
      if (!shown(loading))
        hide(window);
      return;
    }
    hideGameOverPanels();
    exitPanel->SetActive(true);
    return;
  }
  if (shown(loading))
    return;
  // On the win panel the key does what its collect button does, which leads back itself.
  if (shown(gameOverPanels_b)) {
    gameWinPanelHomeBtn->click();
    return;
  }
  leaveGame();
}

void BackbuttonController::leaveGame() {
  ResetGamePageAnimationsCs->resetCellsAnimationGamePage();
  BingoBallUiManagerCs->getCurrentGameData();
  hide(noTicketObject);
  hideGameOverPanels();
}

void BackbuttonController::hideGameOverPanels() {
  for (engine::GameObject* panel :
       {gameOverPanels_a.get(), gameOverPanels_b.get(), gameOverPanels_c.get(),
        gameOverPanels_d.get(), gameOverPanels_e.get()})
    hide(panel);
}

void BackbuttonController::exitGame() {
  world().requestQuit();
}

}  // namespace lottamo
