#include "client/game/HideGameOverPanel.h"

#include "client/media/SoundManager.h"

namespace lottamo {

HideGameOverPanel::HideGameOverPanel() {
  registerMethod("keepHidden", [this] { keepHidden(); });
}

void HideGameOverPanel::OnEnable() {
  mute(true);
  CancelInvoke("keepHidden");
  InvokeRepeating("keepHidden", kEvery, kEvery);
}

void HideGameOverPanel::OnDisable() {
  mute(false);
  CancelInvoke("keepHidden");
}

void HideGameOverPanel::keepHidden() {
  if (hideGameOverPanelobj)
    hideGameOverPanelobj->SetActive(false);
}

}  // namespace lottamo

namespace lottamo {

void HideGameOverPanel::mute(bool muted) {
  // The sources have no volume of their own: a muted call source is one the sound manager does
  // not have, so no call is spoken until it gets it back.
  if (soundManagerCs == nullptr || bingoCallAud == nullptr)
    return;
  if (muted && soundManagerCs->audio == bingoCallAud) {
    soundManagerCs->stopPlayCall();
    soundManagerCs->audio = nullptr;
  } else if (!muted && soundManagerCs->audio == nullptr) {
    soundManagerCs->audio = bingoCallAud;
  }
}

}  // namespace lottamo
