/*
 * Switches its own object off after a delay that is scheduled by name, so the name registered in
 * the constructor must match the one given to Invoke, IsInvoking and CancelInvoke.
 */
#include "client/net/LoadingErrorHandler.h"

#include "engine/core/GameObject.h"

namespace lottamo {

LoadingErrorHandler::LoadingErrorHandler(double disableTime) : disableTime(disableTime) {
  registerMethod("disableLoading", [this] { disableLoading(); });
}

void LoadingErrorHandler::OnEnable() {
  if (IsInvoking("disableLoading"))
    CancelInvoke("disableLoading");
  Invoke("disableLoading", disableTime);
}

void LoadingErrorHandler::OnDisable() {
  CancelInvoke("disableLoading");
}

void LoadingErrorHandler::disableLoading() {
  gameObject().SetActive(false);
}

}  // namespace lottamo
