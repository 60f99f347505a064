#pragma once
// The game page played from a desktop keyboard: arrows move between a card's cells, Tab and
// Shift+Tab between the cards, Space or Enter daubs the cell that has the focus, B presses
// BINGO (on the focused card, else on the first card that shows it); Esc is the back key
// already. The focus is drawn as a frame around its cell from the first key on. When a panel
// that ends the game shows, the focus is on its button and Space or Enter presses it; while a
// loader covers the page, keys do nothing. A setting of the player's
// (ComfortPrefs::kKeyboardPlay) turns it off. Keys pressed while the page is not shown are
// dropped, not kept for later.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyPresses.h"

namespace lottamo {

class GameTicketProps;

class KeyboardPlay : public engine::Component {
 public:
  engine::Required<engine::GameObject> gamePage{this, "gamePage"};
  // The frame drawn around the focused cell; it is moved into the cell.
  engine::Required<engine::GameObject> focusFrame{this, "focusFrame"};
  std::vector<GameTicketProps*> cards;
  // The buttons of the panels that end a game (collect, back to the lobby).
  std::vector<engine::Button*> panelButtons;
  // What covers the page while it waits for the server (the loaders).
  std::vector<engine::GameObject*> covers;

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
  engine::Button* shownPanelButton() const;
  bool covered() const;
  void frame(engine::GameObject& object);

  bool enabled_ = true;
  bool focusShown_ = false;
  int card_ = 0;
  int position_ = 0;
};

}  // namespace lottamo
