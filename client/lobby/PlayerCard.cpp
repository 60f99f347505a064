/*
 * Puts a player's first name on a card with either a requested picture or a local avatar.
 */
#include "client/lobby/PlayerCard.h"

#include "client/lobby/OnlinePlayersLiveEvents.h"
#include "client/media/GlobalImageHandler.h"
#include "client/records/FirstWord.h"

namespace lottamo {

void PlayerCard::SetDataImproved(const std::string& name, const std::string& imgUrl, int gender) {
  name_->text = firstWord(name);
  if (imgUrl != OnlinePlayersLiveEvents::kGuestPicture && !imgUrl.empty()) {
    images->imageHandlerOnlinePlayerList(imgUrl, &*profileImage_);
    return;
  }
  SetDefaultAvatar(name, gender);
  // Takes the place of a picture's answer; without it the strip would wait on this card and add no
  // more.
  images->NoimageUrl();
}

void PlayerCard::SetDefaultAvatar(const std::string& name, int gender) {
  name_->text = firstWord(name);
  (gender == 1 ? maleAvatar : femaleAvatar).applyTo(*profileImage_);
}

}  // namespace lottamo
