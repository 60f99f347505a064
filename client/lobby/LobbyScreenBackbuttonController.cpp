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
  if (object)
    object->SetActive(false);
}

}  // namespace

BackbuttonController::BackbuttonController() {
  registerMethod("showExitPanel", [this] { showExitPanel(); });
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
    if (exitPanel)
      exitPanel->SetActive(true);
    return;
  }
  if (shown(gameOverPanels_b) && gameWinPanelHomeBtn)
    gameWinPanelHomeBtn->click();
  if (shown(loading))
    return;
  leaveGamePage();
  hide(noTicketObject);
  hideGameOverPanels();
}

void BackbuttonController::leaveGamePage() {
  if (ResetGamePageAnimationsCs)
    ResetGamePageAnimationsCs->resetCellsAnimationGamePage();
  else if (GamePanelManagementCs)
    GamePanelManagementCs->showGameLobby();
  if (BingoBallUiManagerCs)
    BingoBallUiManagerCs->getCurrentGameData();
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
