#include "client/social/Toaster.h"

#include "client/media/SoundManager.h"

namespace lottamo {

bool Toaster::showInGameToaster(const std::string& matter) {
  if (!GameLobby || !GameLobby->activeInHierarchy())
    return false;
  if (inGameToasterText)
    inGameToasterText->text = matter;
  if (inGameToasterObject)
    inGameToasterObject->SetTrigger(kShowTrigger);
  if (soundManagerCs)
    soundManagerCs->playSound(0);
  return true;
}

}  // namespace lottamo
