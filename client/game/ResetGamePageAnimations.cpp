/*
 * Blanks the page for a new game, or hides its objects on the way back to the lobby. Leaving shows
 * the lobby first, then hides the objects and runs afterLeaving by its registered name after a
 * short delay. The overload that takes a bool resets nothing itself; it sets permission, which the
 * next afterLeaving acts on.
 */
#include "client/game/ResetGamePageAnimations.h"

#include "client/game/CellOnClick.h"
#include "client/panels/GamePanelManagement.h"

namespace lottamo {

namespace {

constexpr double kLeaveDelay = 0.01;

void hideAll(const std::vector<engine::GameObject*>& objects) {
  for (auto* object : objects)
    object->SetActive(false);
}

}  // namespace

ResetGamePageAnimations::ResetGamePageAnimations() {
  registerMethod("resetCellsAnimationGamePage", [this] { resetCellsAnimationGamePage(); });
  registerMethod("allowLobbyReset", [this] { resetCellsAnimationGamePage(true); });
  registerMethod("resetPatterZooM", [this] { resetPatterZooM(); });
  registerMethod("afterLeaving", [this] { afterLeaving(); });
}

void ResetGamePageAnimations::resetForNewGame() {
  for (auto* cell : cells_) {
    cell->animation->SetInteger(CellOnClick::kKeyFound, CellOnClick::kIdle);
    cell->numberText->color = engine::Color{0, 0, 0, 255};
  }
  hideAll(bingoBalls);
}

void ResetGamePageAnimations::resetCellsAnimationGamePage() {
  GamePanelManagementCs->showGameLobby();
  hideAll(patternCells);
  hideAll(GameCards);
  hideAll(bingoBalls);
  Invoke("afterLeaving", kLeaveDelay);
}

void ResetGamePageAnimations::resetCellsAnimationGamePage(bool permission_) {
  permission = permission_;
}

void ResetGamePageAnimations::afterLeaving() {
  // The permission serves one leave: it is cleared here, so a later leave does not reset the
  // lobby's games unless it is granted again.
  if (permission) {
    GameLobbyUiManagerCs->resetGamesWhenGameOver();
    permission = false;
  }
  Loader->SetActive(false);
}

void ResetGamePageAnimations::resetPatterZooM() {
  patternZoom->SetTrigger("def");
}

}  // namespace lottamo
