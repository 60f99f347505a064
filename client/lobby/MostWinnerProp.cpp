/*
 * Fills one entry of a toppers board and opens the viewer for it. Both setters go through the same
 * common step and differ only in the rank text. The entry keeps its own copy of the winner, which
 * is what a later tap hands to the viewer.
 */
#include "client/lobby/MostWinnerProp.h"

#include "client/game/WinnerViewers.h"
#include "client/media/GlobalImageHandler.h"
#include "client/records/FirstWord.h"
#include "client/session/ClientContext.h"

namespace lottamo {

MostWinnerProp::MostWinnerProp() {
  registerMethod("share", [this] { share(); });
}

void MostWinnerProp::setCommon(const MostBingoWinner& winner) {
  thisWinnerData = winner;
  winnerName->text = firstWord(winner.name);
  numberOfBingos->text = std::to_string(winner.numberOfBingo) + " BINGOS";
  // A topper without a picture must not leave the previous one's as the reaction target.
  context(*this).vars.topperImageImageUrl = winner.imageUrl;
  if (!winner.imageUrl.empty())
    images->imageHandler(winner.imageUrl, &*userProfileImage);
  else
    (winner.gender == 1 ? maleAvatar : femaleAvatar).applyTo(*userProfileImage);
}

// The rank is emptied, not left alone, so that an entry used before shows no old rank.
void MostWinnerProp::setData_dailyWinner(const MostBingoWinner& winner) {
  setCommon(winner);
  winnerRank->text = "";
}

// A winner of rank 3 reads "RANK 3".
void MostWinnerProp::setData_2(const MostBingoWinner& winner) {
  setCommon(winner);
  winnerRank->text = "RANK " + std::to_string(winner.rank);
}

// Shows the winner set last, so a setter must have run before the entry can be tapped.
void MostWinnerProp::share() {
  viewers->MostWinnerSharePanel(thisWinnerData);
}

}  // namespace lottamo
