#pragma once
// The countdown text of the ticket page for the time left until a game starts: whole days as
// "1 Day" or "N Days", otherwise hours, minutes and seconds as two digits each. Nothing is
// returned in the last ten seconds, when the page hands over to the game instead.
#include <optional>
#include <string>

namespace lottamo {

// Seconds left at which the ticket page closes.
inline constexpr double kTicketPageClosesAt = 10.0;

std::optional<std::string> ticketPageCountdown(double secondsLeft);

}  // namespace lottamo
