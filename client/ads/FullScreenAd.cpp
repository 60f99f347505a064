/*
 * Shows a picture over the screen by switching its own object on, and removes it by switching the
 * object off. Activation runs OnEnable(), so each showing starts with a hidden close button and a
 * new wait.
 */
#include "client/ads/FullScreenAd.h"

namespace lottamo {

FullScreenAd::FullScreenAd() {
  registerMethod("close", [this] { close(); });
  registerMethod("allowClose", [this] { closeButton->SetActive(true); });
}

void FullScreenAd::OnEnable() {
  closeButton->SetActive(false);
  Invoke("allowClose", kCloseAfter);
}

bool FullScreenAd::show(std::shared_ptr<const engine::Picture> creative) {
  picture->picture = std::move(creative);
  gameObject().SetActive(true);
  return gameObject().activeInHierarchy();
}

void FullScreenAd::close() {
  // An advert closed early would otherwise leave the call pending, and it could reveal the button
  // too soon in the next showing.
  CancelInvoke("allowClose");
  gameObject().SetActive(false);
}

}  // namespace lottamo
