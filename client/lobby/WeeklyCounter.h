#pragma once
// The countdowns to the end of the toppers' day and week, from the server's "DayStart" and
// "WeekStart": each target is held in local time and counted down every second, shifted by the
// server time offset as every countdown to a game is.
#include <optional>

#include "client/records/DateTimeText.h"
#include "client/records/JsonRead.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/ui/Text.h"

namespace lottamo {

class WeeklyCounter : public engine::Component {
 public:
  static constexpr const char* kRemaining = " Remaining";

  std::optional<LocalTime> nextSundayUTC;  // the week's end
  std::optional<LocalTime> timerTime;      // the day's end
  engine::Required<engine::Text> dayCounterInList{this, "dayCounterInList"};
  engine::Required<engine::Text> timer{this, "timer"};
  engine::Required<engine::Text> timeCounterInList{this, "timeCounterInList"};

  WeeklyCounter();
  void getDateFromServer(const Json& data);
  void getOneDayTimerFromServer(const Json& data);
  void count();
  void timeCounter();

 private:
  std::optional<LocalTime> targetOf(const Json& data) const;
  std::string textTo(LocalTime target) const;
};

}  // namespace lottamo
