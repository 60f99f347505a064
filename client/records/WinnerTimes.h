#pragma once
// A winner's game moment as the lobby shows it: the server's UTC date-time text read, turned to
// the device's local time and written as a game's local date and time are ("25-12-2019",
// "1:05 PM"). Both are empty for a text that does not read as a date-time.
#include <string>

#include "engine/platform/DeviceClock.h"

namespace lottamo {

struct LocalDateAndTime {
  std::string date;
  std::string time;
};

LocalDateAndTime localDateAndTime(const std::string& utcDateTime, const engine::DeviceClock& clock);

}  // namespace lottamo
