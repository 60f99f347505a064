/*
 * Opens and closes two viewers, one for a winner from the toppers' pages and one for a real prize
 * winner. Each puts up the default picture, fills in the texts, writes the session values that
 * identify the winner and calls bindEmojiData last. openedWinnerWindow tells which is open: 2 for
 * the topper, 0 for the real prize winner.
 */
#include "client/game/WinnerViewers.h"

#include "client/chat/EmojiReactions.h"
#include "client/game/GameResultPanels.h"
#include "client/media/GlobalImageHandler.h"
#include "client/records/FirstWord.h"
#include "client/records/WinnerTimes.h"
#include "client/session/ClientContext.h"

namespace lottamo {

WinnerViewers::WinnerViewers() {
  registerMethod("closeTopper", [this] { closeTopper(); });
  registerMethod("closeRealWinner", [this] { closeRealWinner(); });
}

void WinnerViewers::MostWinnerSharePanel(const MostBingoWinner& winner) {
  auto& vars = context(*this).vars;
  defaultEmptyProfile.applyTo(*mwinnerProfileImage);
  const int page = toppersPager->pageIndex();
  const bool onPage = page >= 0 && page < static_cast<int>(kPageTitles.size());
  typeOfWinnerText->text = onPage ? kPageTitles[page] : "";
  // Set before URL_with_gameID is built below, because that key ends in this number.
  if (onPage)
    vars.subWindow = kPageSubWindows[page];
  sharePanel->SetActive(true);
  mwinnerName->text = firstWord(winner.name);
  mwinnerNumBingo->text = std::to_string(winner.numberOfBingo);
  winnerRank->text = std::to_string(winner.rank);
  // A winner without a picture is identified by name: "Ann" in sub-window 1 gives the key
  // "Annnodate1".
  const auto target = winner.imageUrl.empty() ? winner.name : winner.imageUrl;
  vars.emojiChat_gameID = "nodate";
  vars.URL_with_gameID = target + "nodate" + std::to_string(vars.subWindow);
  vars.topperImageImageUrl = target;
  vars.gameScheduleID = "";
  if (!winner.imageUrl.empty())
    images->imageHandler(winner.imageUrl, &*mwinnerProfileImage);
  else
    avatars[winner.gender == 1 ? 1 : 0].applyTo(*mwinnerProfileImage);
  vars.openedWinnerWindow = 2;
  emojiReactions->bindEmojiData();
}

void WinnerViewers::realWinnerSharePanel(const std::string& name, const std::string& proUrl,
                                         const std::string& dateTime, const std::string& gamedate,
                                         int gender, const std::string& id) {
  auto& vars = context(*this).vars;
  RealPrizeWinnerPreviewPanel->SetActive(true);
  defaultEmptyProfile.applyTo(*playerImage);
  playerNameReal->text = name;
  // The game's moment as the lobby shows it elsewhere: the local date and time.
  const auto local = localDateAndTime(dateTime, *context(*this).clock);
  // Date and time fall back separately: an empty local date gives way to gamedate, an empty local
  // time to dateTime as it was passed in.
  playerGameDate->text = local.date.empty() ? gamedate : local.date;
  PlayerGameTime->text = local.time.empty() ? dateTime : local.time;
  const auto gameId = GameResultPanels::splitter(id);
  vars.emojiChat_gameID = gameId;
  // The closing 0 stands where a topper's key has its sub-window number.
  vars.URL_with_gameID = proUrl + gameId + "0";
  vars.topperImageImageUrl = proUrl;
  vars.gameScheduleID = "";
  if (!proUrl.empty())
    images->imageHandler(proUrl, &*playerImage);
  else
    avatars[gender == 1 ? 1 : 0].applyTo(*playerImage);
  vars.openedWinnerWindow = 0;
  emojiReactions->bindEmojiData();
}

void WinnerViewers::closeTopper() {
  sharePanel->SetActive(false);
  // Closed has to be -1, since 0 is the number of the real prize winner's window.
  context(*this).vars.openedWinnerWindow = -1;
}

void WinnerViewers::closeRealWinner() {
  RealPrizeWinnerPreviewPanel->SetActive(false);
  context(*this).vars.openedWinnerWindow = -1;
}

}  // namespace lottamo
