/*
 * Decides at start whether the downloaded pictures go, then picks and loads the main scene. The
 * stored date is checked first, and the folder's size only matters when that date is not due.
 * Loading the scene comes last, after the clearing is done.
 */
#include "client/account/SceneHandler.h"

#include <chrono>

#include "client/account/MainSceneChoice.h"
#include "client/media/GetFolderSize.h"
#include "client/records/DateTimeText.h"
#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"

namespace lottamo {

namespace {
constexpr int kFrameRate = 30;
}

void SceneHandler::Start() {
  const int clearDate = checkClearDate();
  if (clearDate == 1) {
    clearLocalImages();
  } else if (getFolderSize->getDirectorySize()) {
    clearLocalImages();
  } else if (clearDate == 0) {
    clearLocalImages();
    // clearLocalImages() returns before scheduling when there is no picture folder, so a first run
    // without pictures gets its date here.
    scheduleNextClearing();
    clearLocalImages();
  }
  calculateRatio();
}

int SceneHandler::checkClearDate() {
  auto& ctx = context(*this);
  const std::string stored = Prefs::clearDataTime(*ctx.store);
  if (stored.empty())
    return 0;
  auto due = readStoredDateTime(stored, *ctx.clock);
  // A text that cannot be read is treated as due, so the next clearing is written afresh.
  if (!due)
    return 1;
  // The exact moment counts as due: 0 seconds left gives 1, one second left gives 2.
  return *due - localNow(*ctx.clock) <= std::chrono::seconds(0) ? 1 : 2;
}

void SceneHandler::clearLocalImages() {
  auto& ctx = context(*this);
  if (!ctx.dataFolder->exists(kImagesFolder))
    return;
  ctx.dataFolder->remove(kImagesFolder);
  ctx.log->debug("downloaded pictures cleared");
  scheduleNextClearing();
}

void SceneHandler::scheduleNextClearing() {
  auto& ctx = context(*this);
  const auto days = std::chrono::days(ctx.vars.localDataClearExpireDate);
  Prefs::setClearDataTime(*ctx.store, localNow(*ctx.clock) + days);
}

void SceneHandler::calculateRatio() {
  auto& ctx = context(*this);
  world().setTargetFrameRate(kFrameRate);
  const auto screen = ctx.device->screenSize();
  const auto choice = chooseMainScene(screen.width, screen.height);
  // Version "1.0" on a 1920x1080 screen becomes "1.0LM".
  ctx.vars.appDetails = ctx.device->appVersion() + choice.layoutCode;
  ctx.log->debug("main scene " + choice.scene);
  world().loadScene(choice.scene);
}

}  // namespace lottamo
