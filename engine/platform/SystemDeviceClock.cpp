#include "engine/platform/SystemDeviceClock.h"

#include <ctime>

namespace engine {

DeviceClock::TimePoint SystemDeviceClock::utcNow() const {
  return std::chrono::system_clock::now();
}

std::chrono::seconds SystemDeviceClock::localOffset(TimePoint utc) const {
  const std::time_t instant = std::chrono::system_clock::to_time_t(utc);
  std::tm local{};
  // localtime_r is not required to read TZ again; tzset makes a changed zone take effect.
  ::tzset();
  if (::localtime_r(&instant, &local) == nullptr)
    return std::chrono::seconds(0);
  return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace engine
