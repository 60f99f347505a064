/*
 * Turns the seconds left into the page's countdown text, or into nothing once the closing limit is
 * reached.
 */
#include "client/tickets/TicketPageCountdown.h"

#include <cstdint>

namespace lottamo {

namespace {

std::string twoDigits(std::int64_t value) {
  return (value <= 9 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::optional<std::string> ticketPageCountdown(double secondsLeft) {
  if (secondsLeft <= kTicketPageClosesAt)
    return std::nullopt;
  // Drops the fraction after the limit check, so 10.5 still shows as 10.
  const auto whole = static_cast<std::int64_t>(secondsLeft);
  const std::int64_t days = whole / 86400;
  if (days == 1)
    return "1 Day";
  if (days > 1)
    return std::to_string(days) + " Days";
  // Less than a day remains here, so hours stay within 23; 3723 seconds gives 1, 62 % 60 = 2 and
  // 3.
  return twoDigits(whole / 3600) + ":" + twoDigits(whole / 60 % 60) + ":" + twoDigits(whole % 60);
}

}  // namespace lottamo
