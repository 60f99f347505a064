/*
 * Mutes the spoken calls and repeats the hiding from OnEnable until OnDisable reverses both.
 */
#include "client/game/HideGameOverPanel.h"

namespace lottamo {

HideGameOverPanel::HideGameOverPanel() {
  registerMethod("keepHidden", [this] { keepHidden(); });
}

void HideGameOverPanel::OnEnable() {
  bingoCallAud->setMute(true);
  // Cancelled first, so that enabling twice leaves one repetition running.
  CancelInvoke("keepHidden");
  InvokeRepeating("keepHidden", kEvery, kEvery);
}

void HideGameOverPanel::OnDisable() {
  bingoCallAud->setMute(false);
  CancelInvoke("keepHidden");
}

void HideGameOverPanel::keepHidden() {
  hideGameOverPanelobj->SetActive(false);
}

}  // namespace lottamo
