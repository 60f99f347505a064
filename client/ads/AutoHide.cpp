#include "client/ads/AutoHide.h"

#include "engine/core/GameObject.h"

namespace lottamo {

AutoHide::AutoHide() {
  registerMethod("hideIt", [this] { gameObject().SetActive(false); });
}

void AutoHide::OnEnable() {
  Invoke("hideIt", hideTime);
}

void AutoHide::OnDisable() {
  // Shown again later, it waits its whole time again.
  CancelInvoke("hideIt");
}

}  // namespace lottamo
