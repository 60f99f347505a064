/*
 * Applies the comforts on each frame to the active cards, using the flags that refresh() last read
 * from the settings. Cards are judged by 25-bit masks in which bit p stands for cell p, the daubs
 * being compared with the game's pattern. Within a card, daubing comes before the label and the
 * lit line, which read the daubs. After all cards are done, they are placed into the slots
 * remembered on the first Update.
 */
#include "client/game/PlayAssist.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "client/game/CellOnClick.h"
#include "client/game/ClassicPatterns.h"
#include "client/game/GamePageTicketUiManager.h"
#include "client/game/GameTicketProps.h"
#include "client/game/RecentBingoCallTable.h"
#include "client/records/ComfortPrefs.h"
#include "client/session/ClientContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Wiring.h"

namespace lottamo {

namespace {

// The middle of the 5 by 5 card, counted from 0 along the rows: 2 * 5 + 2.
constexpr int kCentre = 12;
const engine::Color kPlainCell{255, 255, 255, 255};

template <typename F>
void forEachMask(std::int32_t pattern, F f) {
  if (pattern != 0) {
    f(pattern);
    return;
  }
  for (auto mask : kClassicBingoPatterns)
    f(mask);
}

}  // namespace

int PlayAssist::numbersToGo(std::int32_t daubs, std::int32_t pattern) {
  int fewest = 25;
  forEachMask(pattern, [&](std::int32_t mask) {
    // What remains are the winning cells not yet daubed: 0x1101011 with only the centre (0x1000)
    // daubed leaves four bits, so 4. The cast is needed because std::popcount takes unsigned types
    // only.
    fewest = std::min(fewest, std::popcount(static_cast<std::uint32_t>(mask & ~daubs)));
  });
  return fewest;
}

std::int32_t PlayAssist::completedMask(std::int32_t daubs, std::int32_t pattern) {
  std::int32_t found = 0;
  forEachMask(pattern, [&](std::int32_t mask) {
    // forEachMask cannot stop early, so the test for 0 is what keeps the first completed mask when
    // several are complete.
    if (found == 0 && covers(daubs, mask))
      found = mask;
  });
  return found;
}

void PlayAssist::checkConnections(engine::WiringReport& report) const {
  for (auto& card : cards)
    if (!card.props || !card.toGo)
      report.fault(*this, "a card without its ticket or its \"to go\" label");
}

void PlayAssist::refresh() {
  const auto& store = *context(*this).store;
  autoDaub_ = ComfortPrefs::on(store, ComfortPrefs::kAutoDaub);
  hints_ = ComfortPrefs::on(store, ComfortPrefs::kCardHints);
  winningLine_ = ComfortPrefs::on(store, ComfortPrefs::kWinningLine);
  for (auto& card : cards)
    card.toGo->gameObject().SetActive(false);
}

void PlayAssist::OnEnable() {
  refresh();
}

void PlayAssist::Update() {
  // Taken once, before putNearestFirst has moved a card. Read later, the anchors would give the
  // sorted places instead of the scene's.
  if (slots_.empty())
    for (auto& card : cards) {
      auto* rect = card.props->gameObject().getComponent<engine::RectTransform>();
      slots_.push_back({rect->anchorMin, rect->anchorMax});
    }
  litMasks_.resize(cards.size(), 0);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    auto& card = cards[i];
    if (!card.props->gameObject().activeSelf())
      continue;
    if (autoDaub_ && context(*this).vars.isdaubAssist == 1)
      autoDaub(card);
    showToGo(card);
    showWinningLine(card, i);
  }
  putNearestFirst();
}

void PlayAssist::autoDaub(Card& card) {
  for (int p = 0; p < 25; ++p) {
    // The centre is the free cell, with no number to be called.
    if (p == kCentre || card.props->isDaubed(p))
      continue;
    if (auto* cell = card.props->cellAt(p); cell && board->isCalled(cell->numberText->text))
      cell->getCurrentCell();
  }
}

void PlayAssist::showToGo(Card& card) {
  const bool bingo = card.props->bingoButton->activeSelf();
  const bool show = hints_ && !bingo;
  card.toGo->gameObject().SetActive(show);
  if (!show)
    return;
  const int left = numbersToGo(card.props->userPattern, page->game_pattern);
  card.toGo->text = std::to_string(left) + " to go";
}

void PlayAssist::showWinningLine(Card& card, std::size_t index) {
  const std::int32_t mask =
      winningLine_ ? completedMask(card.props->userPattern, page->game_pattern) : 0;
  // Cells are repainted only when the mask changes. A change to 0 paints all of them plain again.
  if (mask == litMasks_[index])
    return;
  for (int p = 0; p < 25; ++p)
    if (auto* cell = card.cells[p])
      cell->color = (mask >> p) & 1 ? kLineCell : kPlainCell;
  litMasks_[index] = mask;
}

void PlayAssist::putNearestFirst() {
  std::vector<std::size_t> order(cards.size());
  // Starts from the scene's order on each frame, so with hints off every card goes back to its own
  // slot.
  std::iota(order.begin(), order.end(), 0);
  if (hints_) {
    auto toGo = [&](std::size_t i) {
      // One more than the highest count numbersToGo can give, so inactive cards sort behind all
      // active ones.
      if (!cards[i].props->gameObject().activeSelf())
        return 26;
      return numbersToGo(cards[i].props->userPattern, page->game_pattern);
    };
    // Stable, so cards with equal counts keep their order and do not swap places from frame to
    // frame.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return toGo(a) < toGo(b); });
  }
  for (std::size_t place = 0; place < order.size() && place < slots_.size(); ++place) {
    auto* rect = cards[order[place]].props->gameObject().getComponent<engine::RectTransform>();
    rect->anchorMin = slots_[place].first;
    rect->anchorMax = slots_[place].second;
  }
}

}  // namespace lottamo
