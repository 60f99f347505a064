#include "client/lobby/LobbyScreenPlaceHolderAnimation.h"

#include "client/session/ClientContext.h"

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
  runOnce = true;
  context(*this).log->debug("yesterday's topper window is not available in this client");
}

}  // namespace lottamo
