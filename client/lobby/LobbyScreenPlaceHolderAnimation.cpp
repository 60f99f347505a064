/*
 * Hides the placeholders and opens the topper window a second later.
 */
#include "client/lobby/LobbyScreenPlaceHolderAnimation.h"

#include "client/lobby/YesterdayTopperAd.h"

namespace lottamo {

PlaceHolderAnimation::PlaceHolderAnimation() {
  registerMethod("popIt", [this] { popIt(); });
}

void PlaceHolderAnimation::closeAnimationPlaceholder() {
  for (auto* placeholder : animObjects)
    placeholder->SetActive(false);
  Invoke("popIt", kPopDelaySeconds);
}

void PlaceHolderAnimation::popIt() {
  if (runOnce)
    return;
  // Later calls of closeAnimationPlaceholder() still schedule popIt(), which then returns at once.
  runOnce = true;
  yesterdayTopper->openWindow();
}

}  // namespace lottamo
