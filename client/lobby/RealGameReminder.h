#pragma once
// The local reminder the lobby sets before a real-prize game: a notification on the device two
// minutes before the start, `milliseconds` from now. The notifications feature implements it.
namespace lottamo {

class RealGameReminder {
 public:
  virtual ~RealGameReminder() = default;
  virtual void setNotification(double milliseconds) = 0;
};

}  // namespace lottamo
