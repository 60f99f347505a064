/*
 * Fills and shows the pop-up for yesterday's topper: setData() keeps a copy of the winner, and
 * openWindow() reads it to write the name, money and picture.
 */
#include "client/lobby/YesterdayTopperAd.h"

#include "client/game/GameResultPanels.h"
#include "client/media/GlobalImageHandler.h"
#include "client/records/FirstWord.h"

namespace lottamo {

YesterdayTopperAd::YesterdayTopperAd() {
  registerMethod("openWindow", [this] { openWindow(); });
  registerMethod("closeWindow", [this] { closeWindow(); });
}

void YesterdayTopperAd::setData(const MostBingoWinner& winner) {
  ywinner = winner;
}

// Nothing here remembers an earlier showing, so each call with a topper set opens the window
// again.
void YesterdayTopperAd::openWindow() {
  if (!ywinner)
    return;
  adWindow->SetActive(true);
  nameT->text = firstWord(ywinner->name);
  moneyT->text = "$ " + GameResultPanels::moneyText(ywinner->money);
  if (!ywinner->imageUrl.empty())
    images->imageHandler(ywinner->imageUrl, &*ProfileImg);
  else
    (ywinner->gender == 1 ? maleAvatar : femaleAvatar).applyTo(*ProfileImg);
}

void YesterdayTopperAd::closeWindow() {
  adWindow->SetActive(false);
}

}  // namespace lottamo
