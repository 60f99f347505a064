/*
 * Shows the warning for too many touches on the visible game page, and does nothing while either
 * object is null.
 */
#include "client/game/MultyTouchHandler.h"

#include "engine/core/World.h"

namespace lottamo {

void MultyTouchHandler::Update() {
  if (world().touchCount() <= kMaxTouches || touchWarningToaster == nullptr)
    return;
  if (gamePage && gamePage->activeInHierarchy() && !touchWarningToaster->activeInHierarchy())
    touchWarningToaster->SetActive(true);
}

}  // namespace lottamo
