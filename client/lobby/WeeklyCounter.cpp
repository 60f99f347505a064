/*
 * Runs two once-a-second countdowns, one for the week and one for the day. Each server message is
 * parsed to a local target and restarts its repeating call, whose ticks format the time left
 * through textTo(). The names registered in the constructor are the ones InvokeRepeating() and
 * CancelInvoke() use.
 */
#include "client/lobby/WeeklyCounter.h"

#include <cmath>

#include "client/lobby/CountdownText.h"
#include "client/session/ClientContext.h"

namespace lottamo {

WeeklyCounter::WeeklyCounter() {
  registerMethod("count", [this] { count(); });
  registerMethod("timeCounter", [this] { timeCounter(); });
}

std::optional<LocalTime> WeeklyCounter::targetOf(const Json& data) const {
  auto parsed = parseDateTime(jsonread::text(data, "data"));
  if (!parsed)
    return std::nullopt;
  return toLocal(parsed->asUtc(), *context(*this).clock);
}

std::string WeeklyCounter::textTo(LocalTime target) const {
  auto& ctx = context(*this);
  // A positive offset pushes the end back: a target 60 s away with a difference of 30 counts as 90
  // s.
  const auto offset = std::chrono::seconds(std::llround(ctx.vars.timeDifference));
  return countdownText(target + offset - localNow(*ctx.clock));
}

void WeeklyCounter::getDateFromServer(const Json& data) {
  // Stopping first keeps a repeated message from leaving two counts running. A date that cannot be
  // parsed leaves the count stopped and the last text standing.
  CancelInvoke("count");
  auto target = targetOf(data);
  if (!target)
    return;
  nextSundayUTC = target;
  InvokeRepeating("count", 0, 1);
}

void WeeklyCounter::getOneDayTimerFromServer(const Json& data) {
  CancelInvoke("timeCounter");
  auto target = targetOf(data);
  if (!target)
    return;
  timerTime = target;
  InvokeRepeating("timeCounter", 0, 1);
}

void WeeklyCounter::count() {
  if (nextSundayUTC)
    dayCounterInList->text = textTo(*nextSundayUTC) + kRemaining;
}

void WeeklyCounter::timeCounter() {
  if (!timerTime)
    return;
  const auto text = textTo(*timerTime);
  timer->text = text;
  timeCounterInList->text = text;
}

}  // namespace lottamo
