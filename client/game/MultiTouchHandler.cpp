/*
 * Compares the touch count with the limit on each update and leaves a warning already showing
 * alone.
 */
#include "client/game/MultiTouchHandler.h"

#include "engine/core/World.h"

namespace lottamo {

void MultiTouchHandler::Update() {
  if (world().touchCount() <= kMaxTouches)
    return;
  if (gamePage->activeInHierarchy() && !touchWarningToaster->activeInHierarchy())
    touchWarningToaster->SetActive(true);
}

}  // namespace lottamo
