#include "client/game/hideGameOverPanel.h"

#include "client/media/SoundManager.h"

namespace lottamo {

hideGameOverPanel::hideGameOverPanel() {
  registerMethod("keepHidden", [this] { keepHidden(); });
}

void hideGameOverPanel::OnEnable() {
  mute(true);
  CancelInvoke("keepHidden");
  InvokeRepeating("keepHidden", kEvery, kEvery);
}

void hideGameOverPanel::OnDisable() {
  mute(false);
  CancelInvoke("keepHidden");
}

void hideGameOverPanel::keepHidden() {
  if (hideGameOverPanelobj)
    hideGameOverPanelobj->SetActive(false);
}

}  // namespace lottamo

namespace lottamo {

void hideGameOverPanel::mute(bool muted) {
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
