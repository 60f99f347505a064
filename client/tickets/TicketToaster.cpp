/*
 * Switches its own game object on, with a timed hide to follow.
 */
#include "client/tickets/TicketToaster.h"

#include "engine/core/GameObject.h"

namespace lottamo {

TicketToaster::TicketToaster() {
  registerMethod("hide", [this] { hide(); });
}

void TicketToaster::show() {
  // A hide still pending from an earlier show would cut this one short.
  CancelInvoke("hide");
  gameObject().SetActive(true);
  Invoke("hide", kShownSeconds);
}

void TicketToaster::hide() {
  gameObject().SetActive(false);
}

}  // namespace lottamo
