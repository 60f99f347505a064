#pragma once
// The game page played from a desktop keyboard: arrows move between a card's cells, Tab and
// Shift+Tab between the cards, Space or Enter daubs the cell that has the focus, B presses
// BINGO (on the focused card, else on the first card that shows it); Esc is the back key
// already. The focus is drawn as a frame around its cell from the first key on. A setting of the
// player's (ComfortPrefs::kKeyboardPlay) turns it off. Keys pressed while the page is not shown
// are dropped, not kept for later.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/KeyPresses.h"

namespace lottamo {

class GameTicketProps;

class KeyboardPlay : public engine::Component {
 public:
  engine::Required<engine::GameObject> gamePage{this, "gamePage"};
  // The frame drawn around the focused cell; it is moved into the cell.
  engine::Required<engine::GameObject> focusFrame{this, "focusFrame"};
  std::vector<GameTicketProps*> cards;

  void refresh();
  void OnEnable() override;
  void Update() override;

  // What has the focus, for tests.
  int focusedCard() const { return card_; }
  int focusedPosition() const { return position_; }

 private:
  void handle(engine::Key key);
  void moveTo(int card, int position);
  std::vector<int> shownCards() const;
  engine::GameObject* cellObject(int card, int position) const;
  void pressBingo();

  bool enabled_ = true;
  bool focusShown_ = false;
  int card_ = 0;
  int position_ = 0;
};

}  // namespace lottamo
