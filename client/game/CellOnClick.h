#pragma once
// One number cell of a ticket card on the game page: a tap daubs it when its number has been
// called in the game on the page, then the card is tested against the game's winning pattern.
// The cell's animator integer "keyFound" holds its state: 0 idle, 1 highlighted by daub assist,
// 2 daubed; a daubed cell's number is white.
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

namespace lottamo {

class GameTicketProps;

class CellOnClick : public engine::Component {
 public:
  static constexpr const char* kKeyFound = "keyFound";
  // The state the animator takes for a daubed cell (daub assist leaves such a cell alone).
  static constexpr const char* kOnClicked = "Daubed";
  static constexpr int kIdle = 0;
  static constexpr int kHighlighted = 1;
  static constexpr int kDaubed = 2;
  // A daubed number's colour: dark on the daub's light wash, so it stays readable.
  static constexpr engine::Color kDaubedNumber{0x88, 0x0e, 0x4f, 0xff};

  // Idle, "Highlighted" and "Daubed", driven by "keyFound".
  static engine::AnimatorController controller();

  int cellIndex = 0;
  int parentTicketID = 0;
  engine::Required<engine::Animator> animation{this, "animation"};
  engine::Required<engine::Text> numberText{this, "numberText"};
  engine::Required<GameTicketProps> GameTicketPropscs{this, "GameTicketPropscs"};

  CellOnClick();
  // The cell's button, bound by the scene.
  void getCurrentCell();
};

}  // namespace lottamo
