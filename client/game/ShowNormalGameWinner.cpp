/*
 * Fills the winner panel from the texts of the chosen slot and notes in the session whose
 * reactions are wanted. The session values are written before bindEmojiData is called.
 */
#include "client/game/ShowNormalGameWinner.h"

#include "client/chat/EmojiReactions.h"
#include "client/records/TextParse.h"
#include "client/session/ClientContext.h"

namespace lottamo {

ShowNormalGameWinner::ShowNormalGameWinner() {
  for (int id = 1; id <= 5; ++id)
    registerMethod("selectedWinner" + std::to_string(id), [this, id] { selectedWinner(id); });
  registerMethod("close", [this] { close(); });
}

void ShowNormalGameWinner::selectedWinner(int id) {
  auto& vars = context(*this).vars;
  const auto slot = static_cast<std::size_t>(id - 1);
  // The slot must exist in all four lists, as each is indexed below. For id 0 the subtraction
  // wraps to a huge slot, but the test on id already rules it out.
  const bool known = id >= 1 && id <= 5 && slot < names.size() && slot < numBingos.size() &&
                     slot < gameID.size() && slot < winnerProfilePicURL.size();
  if (known) {
    for (std::size_t i = 0; i < profileImage.size(); ++i)
      profileImage[i]->SetActive(i == slot);
    selectedName->text = names[slot]->text;
    winnerImageUrl = winnerProfilePicURL[slot]->text;
    vars.topperImageImageUrl = winnerImageUrl;
    const auto& count = numBingos[slot]->text;
    numberOfBingos_->text = count == "0" ? "" : "Total " + count + " bingos";
    vars.subWindow = 0;
    id_data = textparse::split(gameID[slot]->text, ' ');
    // The first two parts are joined without the blank: "12 34" gives "1234", and the key below
    // then ends in "12340".
    const auto joined = id_data[0] + (id_data.size() > 1 ? id_data[1] : "");
    vars.emojiChat_gameID = joined;
    vars.URL_with_gameID = winnerImageUrl + joined + "0";
  }
  normalGameSoloWinnerPanel->SetActive(true);
  vars.openedWinnerWindow = 1;
  vars.gameScheduleID = "";
  emojiReactions->bindEmojiData();
}

void ShowNormalGameWinner::close() {
  normalGameSoloWinnerPanel->SetActive(false);
  // No winner window is open now, so no reaction lands in a closed one.
  context(*this).vars.openedWinnerWindow = -1;
}

}  // namespace lottamo
