/*
 * Turns each back press into one step back. Update() passes the key on to showExitPanel(), which
 * is also registered by name; from the lobby that closes a window or asks whether to quit, and
 * from the game page it goes through the win button or leaveGame().
 */
#include "client/lobby/LobbyScreenBackbuttonController.h"

#include "client/game/BingoBallUiManager.h"
#include "client/game/ResetGamePageAnimations.h"
#include "client/panels/GamePanelManagement.h"
#include "client/session/ClientContext.h"

namespace lottamo {

namespace {

// A null entry counts as not shown, so the window loop passes over it.
bool shown(const engine::GameObject* object) {
  return object && object->activeInHierarchy();
}

void hide(engine::GameObject& object) {
  object.SetActive(false);
}

}  // namespace

BackbuttonController::BackbuttonController() {
  registerMethod("showExitPanel", [this] { showExitPanel(); });
  registerMethod("leaveGame", [this] { leaveGame(); });
  registerMethod("exitGame", [this] { exitGame(); });
  registerMethod("closeExitPanel", [this] { hide(*exitPanel); });
}

void BackbuttonController::Update() {
  if (world().backKeyDown() && !titleScene->activeInHierarchy())
    showExitPanel();
}

void BackbuttonController::showExitPanel() {
  if (!gameWindow->activeInHierarchy()) {
    // The lobby's windows, of which a scene may lack some.
    for (auto* window : gameWindows) {
      if (!shown(window))
        continue;
      // During loading the window stays open but the press is still used up: the return below
      // keeps later windows and the exit panel out of it.
      if (!loading->activeInHierarchy())
        hide(*window);
      return;
    }
    hideGameOverPanels();
    exitPanel->SetActive(true);
    return;
  }
  if (loading->activeInHierarchy())
    return;
  // On the win panel the key does what its collect button does, which leads back itself.
  if (gameOverPanels_b->activeInHierarchy()) {
    gameWinPanelHomeBtn->click();
    return;
  }
  leaveGame();
}

void BackbuttonController::leaveGame() {
  ResetGamePageAnimationsCs->resetCellsAnimationGamePage();
  BingoBallUiManagerCs->getCurrentGameData();
  hide(*noTicketObject);
  hideGameOverPanels();
}

void BackbuttonController::hideGameOverPanels() {
  // The list holds pointers to the links, hence two dereferences: one for the link, one for its
  // object.
  for (auto* panel : {&gameOverPanels_a, &gameOverPanels_b, &gameOverPanels_c, &gameOverPanels_d,
                      &gameOverPanels_e})
    hide(**panel);
}

void BackbuttonController::exitGame() {
  world().requestQuit();
}

}  // namespace lottamo
