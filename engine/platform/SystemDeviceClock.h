#pragma once
// The real device clock: the system's UTC time and the process's time zone (TZ or the system
// zone). Not for tests that need a fixed time; they use ManualDeviceClock.
#include "engine/platform/DeviceClock.h"

namespace engine {

class SystemDeviceClock final : public DeviceClock {
 public:
  TimePoint utcNow() const override;
  std::chrono::seconds localOffset(TimePoint utc) const override;
};

}  // namespace engine
