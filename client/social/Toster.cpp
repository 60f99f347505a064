/*
 * Puts a message over the lobby with its animation and sound. The lobby alone decides the result:
 * a missing text, animator or sound link is skipped and true is still returned.
 */
#include "client/social/Toster.h"

#include "client/media/SoundManager.h"

namespace lottamo {

bool Toster::showInGameToster(const std::string& matter) {
  if (!GameLobby || !GameLobby->activeInHierarchy())
    return false;
  if (inGameTosterText)
    inGameTosterText->text = matter;
  if (inGameTosterObject)
    inGameTosterObject->SetTrigger(kShowTrigger);
  if (soundManagerCs)
    soundManagerCs->playSound(0);
  return true;
}

}  // namespace lottamo
