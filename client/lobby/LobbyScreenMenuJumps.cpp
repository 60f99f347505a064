/*
 * Both menu entries are registered by name and end in showRow(), which closes the menu and scrolls
 * the given row to its start.
 */
#include "client/lobby/LobbyScreenMenuJumps.h"

namespace lottamo {

LobbyScreenMenuJumps::LobbyScreenMenuJumps() {
  registerMethod(kShowClassicGames, [this] { showRow(*classicRow); });
  registerMethod(kShowRealGames, [this] { showRow(*realRow); });
}

void LobbyScreenMenuJumps::showRow(engine::ScrollRect& row) {
  panels->handleMenuPanel(0);
  row.setHorizontalNormalizedPosition(0);
}

}  // namespace lottamo
