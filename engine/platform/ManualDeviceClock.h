#pragma once
// A device clock that tests set by hand: UTC now and a fixed local offset. It never moves on its
// own. Not for production code.
#include "engine/platform/DeviceClock.h"

namespace engine {

class ManualDeviceClock final : public DeviceClock {
 public:
  explicit ManualDeviceClock(TimePoint utcNow = TimePoint{},
                             std::chrono::seconds localOffset = std::chrono::seconds(0))
      : now_(utcNow), offset_(localOffset) {}

  TimePoint utcNow() const override { return now_; }
  std::chrono::seconds localOffset(TimePoint) const override { return offset_; }

  void setUtcNow(TimePoint now) { now_ = now; }
  void advance(std::chrono::system_clock::duration by) { now_ += by; }
  void setLocalOffset(std::chrono::seconds offset) { offset_ = offset; }

 private:
  TimePoint now_;
  std::chrono::seconds offset_;
};

}  // namespace engine
