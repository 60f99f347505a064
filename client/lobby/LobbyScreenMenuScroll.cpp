/*
 * Schedules a scroll to the top whenever the menu is enabled; a vertical position of 1 is the top.
 */
#include "client/lobby/LobbyScreenMenuScroll.h"

namespace lottamo {

resetMenuScrollrect::resetMenuScrollrect() {
  registerMethod("resetMenuScroll", [this] { resetMenuScroll(); });
}

void resetMenuScrollrect::OnEnable() {
  Invoke("resetMenuScroll", kDelaySeconds);
}

void resetMenuScrollrect::resetMenuScroll() {
  menuScroll->setVerticalNormalizedPosition(1.0f);
}

}  // namespace lottamo
