/*
 * Decides whether the lobby's gift box shows: the account's time is stored, then read back after a
 * delay and compared with the corrected clock.
 */
#include "client/wallet/DailyGift.h"

#include <chrono>
#include <cmath>

#include "client/records/DateTimeText.h"
#include "client/session/ClientContext.h"

namespace lottamo {

DailyGift::DailyGift() {
  registerMethod("CheckDate", [this] { CheckDate(); });
}

void DailyGift::CheckDailyGiftExpiryTime(const std::string& extime) {
  Date = extime;
  Invoke("CheckDate", kCheckDelay);
}

void DailyGift::CheckDate() {
  // Without a readable time the box keeps its present state rather than being hidden.
  if (Date.empty() || !parseDateTime(Date))
    return;
  DailyGiftBox->SetActive(CheckExpiryDate(Date));
}

bool DailyGift::CheckExpiryDate(const std::string& ExpiryDate) {
  const auto parsed = parseDateTime(ExpiryDate);
  if (!parsed)
    return false;
  auto& ctx = context(*this);
  // timeDifference is the device's UTC minus the server's, in seconds.
  const auto offset = std::chrono::seconds(std::llround(ctx.vars.timeDifference));
  // With the device two hours fast, timeDifference is 7200, and taking it off gives the server's
  // time.
  const auto serverNow = std::chrono::floor<std::chrono::seconds>(ctx.clock->utcNow()) - offset;
  // Exactly 24 hours already counts as due.
  return serverNow - parsed->asUtc() >= std::chrono::hours(24);
}

}  // namespace lottamo
