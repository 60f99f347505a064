/*
 * Handles a tap on a number cell. getCurrentCell stops unless the number has been called;
 * otherwise it adds the cell to the card's shared userPattern, has the daubs tested for a win,
 * shows the cell as daubed and tells the page.
 */
#include "client/game/CellOnClick.h"

#include "client/game/ClassicPatterns.h"
#include "client/game/GamePageTicketUiManager.h"
#include "client/game/GameTicketProps.h"
#include "client/game/RecentBingoCallTable.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace lottamo {

engine::AnimatorController CellOnClick::controller() {
  engine::AnimatorController c{"Idle", {"Idle", "Highlighted", kOnClicked}, {}};
  using Op = engine::AnimatorCondition::Op;
  c.transitions.push_back({"", "Idle", "", {{kKeyFound, Op::Equals, kIdle}}, 0});
  c.transitions.push_back({"", "Highlighted", "", {{kKeyFound, Op::Equals, kHighlighted}}, 0});
  c.transitions.push_back({"", kOnClicked, "", {{kKeyFound, Op::Equals, kDaubed}}, 0});
  return c;
}

CellOnClick::CellOnClick() {
  registerMethod("getCurrentCell", [this] { getCurrentCell(); });
}

void CellOnClick::getCurrentCell() {
  auto& card = *GameTicketPropscs;
  // Numbers not yet called cannot be daubed.
  if (!card.RecentBingoCallTableCs->isCalled(numberText->text))
    return;
  // Cell 7 sets bit 7 (128); tapping it again leaves the mask unchanged.
  card.userPattern |= 1 << cellIndex;
  auto& page = *card.GamePageTicketUiManagerCs;
  const auto pattern = page.game_pattern;
  // A pattern of 0 means a classic game and needs its own branch: covers() with mask 0 is true for
  // any daubs, so the first daub would win.
  if (pattern != 0) {
    if (covers(card.userPattern, pattern))
      page.setMatchingPattern(pattern, parentTicketID);
  } else {
    page.setMatchingPatternClassicBingo(card.userPattern, parentTicketID);
  }
  animation->SetInteger(kKeyFound, kDaubed);
  numberText->color = kDaubedNumber;
  page.daubMade();
}

}  // namespace lottamo
