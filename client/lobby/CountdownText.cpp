/*
 * Clamps a span of seconds at zero, then writes it either as whole days or as a clock text.
 */
#include "client/lobby/CountdownText.h"

#include <cstdio>

namespace lottamo {

std::string countdownText(std::chrono::seconds left) {
  using namespace std::chrono;
  if (left.count() < 0)
    left = seconds(0);
  // The cast drops the part day: 172799 s, one second short of two days, gives 1.
  const auto days = duration_cast<duration<long long, std::ratio<86400>>>(left).count();
  if (days >= 1)
    return std::to_string(days) + (days == 1 ? " Day" : " Days");
  const long long hours = duration_cast<std::chrono::hours>(left).count();
  const long long minutes = duration_cast<std::chrono::minutes>(left).count() - 60 * hours;
  // 18429 s is 307 whole minutes, so 5 hours, 7 minutes and 18429 - 18420 = 9 seconds.
  const long long secs = left.count() - 60 * duration_cast<std::chrono::minutes>(left).count();
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, secs);
  return text;
}

}  // namespace lottamo
