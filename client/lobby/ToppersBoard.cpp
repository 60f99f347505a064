/*
 * Rebuilds a board from scratch on each bind(). Old entries go, one prefab copy is made per winner
 * in list order, and the message takes over when there are none. bind() also records the board's
 * sub-window in the shared context and schedules scrollToTop() by its registered name.
 */
#include "client/lobby/ToppersBoard.h"

#include <algorithm>

#include "client/lobby/MostWinnerProp.h"
#include "client/session/ClientContext.h"
#include "engine/core/Wiring.h"

namespace lottamo {

ToppersBoard::ToppersBoard() {
  registerMethod("scrollToTop", [this] { scrollToTop(); });
}

void ToppersBoard::bind(const std::vector<MostBingoWinner>& list) {
  for (auto& child : container->children()) {
    // A child is spared by name alone, so an entry named like a fixture would outlive the rebuild.
    const auto& name = child->name();
    if (name != "null" && std::find(keep.begin(), keep.end(), name) == keep.end())
      world().destroy(*child);
  }
  for (auto& winner : list) {
    auto& copy = entry.instantiate(world(), *container);
    if (auto* props = copy.getComponent<MostWinnerProp>())
      ranked ? props->setData_2(winner) : props->setData_dailyWinner(winner);
  }
  messageObject->SetActive(list.empty());
  if (list.empty())
    message->text = messageText;
  context(*this).vars.subWindow = subWindow;
  Invoke("scrollToTop", kScrollToTopSeconds);
}

void ToppersBoard::scrollToTop() {
  scroll->setVerticalNormalizedPosition(1);
}

void ToppersBoard::checkConnections(engine::WiringReport& report) const {
  if (!entry)
    report.fault(*this, "prefab 'entry' is not set");
}

}  // namespace lottamo
