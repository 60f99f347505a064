/*
 * Turns the hiding of its object into a delayed flush of the held leaderboards.
 */
#include "client/lobby/InvokeWinnerListUIupdate.h"

#include "client/lobby/LeaderboardLiveEvents.h"

namespace lottamo {

InvokeWinnerListUIupdate::InvokeWinnerListUIupdate() {
  registerMethod("InvokeWinnerUIupdateMethod", [this] { InvokeWinnerUIupdateMethod(); });
}

void InvokeWinnerListUIupdate::OnDisable() {
  // Hiding again within the half second restarts the wait, so one flush runs and not two.
  CancelInvoke("InvokeWinnerUIupdateMethod");
  Invoke("InvokeWinnerUIupdateMethod", kFlushSeconds);
}

void InvokeWinnerListUIupdate::InvokeWinnerUIupdateMethod() {
  leaderboardLiveEvents->UpdateWinnerListUI();
}

}  // namespace lottamo
