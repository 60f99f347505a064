/*
 * Turns the key presses of a frame into focus moves and button clicks on the game page. Update
 * takes the presses and handle sends each one to a shown panel's button, to nowhere while a loader
 * covers the page, or to the focused card. card_ and position_ hold the focus, and frame moves one
 * shared frame object to whatever has it. Clicks go through the same Button components that the
 * page itself uses.
 */
#include "client/game/KeyboardPlay.h"

#include <algorithm>

#include "client/game/CellOnClick.h"
#include "client/game/GameTicketProps.h"
#include "client/records/ComfortPrefs.h"
#include "client/session/ClientContext.h"
#include "engine/ui/Button.h"

namespace lottamo {

namespace {

constexpr int kCentre = 12;

}  // namespace

void KeyboardPlay::refresh() {
  // The setting is kept in enabled_, so a change takes effect at the next refresh or enabling, not
  // at once.
  enabled_ = ComfortPrefs::on(*context(*this).store, ComfortPrefs::kKeyboardPlay);
}

void KeyboardPlay::OnEnable() {
  refresh();
}

void KeyboardPlay::Update() {
  // Taken before any return, so that presses made in the lobby or with the setting off do not pile
  // up and play later.
  auto keys = engine::keyPresses(world()).take();
  if (!gamePage->activeInHierarchy()) {
    // The next game starts from the first card's first cell.
    focusShown_ = false;
    card_ = 0;
    position_ = 0;
    focusFrame->SetActive(false);
    return;
  }
  if (!enabled_)
    return;
  for (auto key : keys)
    handle(key);
}

std::vector<int> KeyboardPlay::shownCards() const {
  std::vector<int> shown;
  for (int i = 0; i < static_cast<int>(cards.size()); ++i)
    if (cards[i]->gameObject().activeInHierarchy())
      shown.push_back(i);
  return shown;
}

engine::GameObject* KeyboardPlay::cellObject(int card, int position) const {
  // The free centre has no CellOnClick, so its object is looked up by path; the focus can then
  // cross the middle of the card.
  if (position == kCentre)
    return cards[card]->gameObject().findChild("Grid/Free");
  auto* cell = cards[card]->cellAt(position);
  return cell ? &cell->gameObject() : nullptr;
}

engine::Button* KeyboardPlay::shownPanelButton() const {
  for (auto* button : panelButtons)
    if (button->gameObject().activeInHierarchy())
      return button;
  return nullptr;
}

bool KeyboardPlay::covered() const {
  return std::any_of(covers.begin(), covers.end(),
                     [](engine::GameObject* cover) { return cover->activeInHierarchy(); });
}

void KeyboardPlay::handle(engine::Key key) {
  // Checked before the covers, so a panel's button answers even while a loader is active. The
  // focused card and position are left alone.
  if (auto* button = shownPanelButton()) {
    frame(button->gameObject());
    if (key == engine::Key::Space || key == engine::Key::Enter)
      button->click();
    return;
  }
  if (covered())
    return;
  const auto shown = shownCards();
  if (shown.empty())
    return;
  // The focused card may have been hidden since the last key. Falling back to the first shown one
  // also guarantees that the search for its index below succeeds.
  if (std::find(shown.begin(), shown.end(), card_) == shown.end())
    card_ = shown.front();
  // The first key only shows where the focus is.
  if (!focusShown_) {
    focusShown_ = true;
    moveTo(card_, position_);
    if (key != engine::Key::B)
      return;
  }
  // Position 14 is row 2, column 4; Right keeps it there, because the column stops at 4.
  const int row = position_ / 5, column = position_ % 5;
  const auto at = std::find(shown.begin(), shown.end(), card_) - shown.begin();
  const int count = static_cast<int>(shown.size());
  switch (key) {
    case engine::Key::Left:
      return moveTo(card_, row * 5 + std::max(0, column - 1));
    case engine::Key::Right:
      return moveTo(card_, row * 5 + std::min(4, column + 1));
    case engine::Key::Up:
      return moveTo(card_, std::max(0, row - 1) * 5 + column);
    case engine::Key::Down:
      return moveTo(card_, std::min(4, row + 1) * 5 + column);
    case engine::Key::Tab:
      return moveTo(shown[(at + 1) % count], position_);
    case engine::Key::BackTab:
      // Adding count keeps the index from going negative: from the first of two cards, (0 + 2 - 1)
      // % 2 gives the second.
      return moveTo(shown[(at + count - 1) % count], position_);
    case engine::Key::Space:
    case engine::Key::Enter:
      if (auto* cell = cellObject(card_, position_))
        if (auto* button = cell->getComponent<engine::Button>())
          button->click();
      return;
    case engine::Key::B:
      return pressBingo();
  }
}

void KeyboardPlay::moveTo(int card, int position) {
  card_ = card;
  position_ = position;
  if (auto* cell = cellObject(card_, position_))
    frame(*cell);
}

void KeyboardPlay::frame(engine::GameObject& object) {
  focusFrame->setParent(&object);
  // Last among its siblings, the frame is drawn over the cell's own content.
  focusFrame->SetAsLastSibling();
  focusFrame->SetActive(true);
}

void KeyboardPlay::pressBingo() {
  // True only when a visible button took the click, so the search below stops at the first success
  // and one key sends one claim.
  auto press = [](GameTicketProps& card) {
    auto* button = card.bingoButton->getComponent<engine::Button>();
    return card.bingoButton->activeInHierarchy() && button && button->click();
  };
  if (press(*cards[card_]))
    return;
  for (auto* card : cards)
    if (press(*card))
      return;
}

}  // namespace lottamo
