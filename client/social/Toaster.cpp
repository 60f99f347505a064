#include "client/social/Toaster.h"

#include "client/media/SoundManager.h"

namespace lottamo {

namespace {
// The toast's own jingle among the sound manager's jingles.
constexpr int kToastJingle = 0;
}  // namespace

bool Toaster::showInGameToaster(const std::string& matter) {
  if (!GameLobby->activeInHierarchy())
    return false;
  inGameToasterText->text = matter;
  inGameToasterObject->SetTrigger(kShowTrigger);
  soundManagerCs->playOtherSound(kToastJingle);
  return true;
}

}  // namespace lottamo
