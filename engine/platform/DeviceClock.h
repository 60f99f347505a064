#pragma once
// The device's wall clock: UTC now and the local time zone's offset. Tests set both.
#include <chrono>

namespace engine {

class DeviceClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~DeviceClock() = default;

  virtual TimePoint utcNow() const = 0;
  // Seconds that local time is ahead of UTC at the given instant (UTC+2 gives 7200).
  virtual std::chrono::seconds localOffset(TimePoint utc) const = 0;
};

}  // namespace engine
