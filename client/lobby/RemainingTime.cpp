/*
 * Works out the seconds left before a game by moving its local start onto the device's clock and
 * subtracting the local time now. The offset that serverOffset returns has the sign that
 * timeDifference expects.
 */
#include "client/lobby/RemainingTime.h"

#include <cmath>

namespace lottamo {

PreciseLocalTime preciseLocalNow(const engine::DeviceClock& clock) {
  const auto utc = clock.utcNow();
  return PreciseLocalTime{utc.time_since_epoch() + clock.localOffset(utc)};
}

PreciseLocalTime startByDeviceClock(const BingoGame& game, double timeDifference) {
  // A device 5 seconds ahead has offset 5, so a 10:00:00 start is reached when it reads 10:00:05.
  return PreciseLocalTime{game.date_time_local.time_since_epoch()} +
         std::chrono::duration<double>(timeDifference);
}

double remainingSeconds(const BingoGame& game, double timeDifference,
                        const engine::DeviceClock& clock) {
  return (startByDeviceClock(game, timeDifference) - preciseLocalNow(clock)).count();
}

std::optional<double> serverOffset(std::chrono::sys_seconds server,
                                   const engine::DeviceClock& clock) {
  const auto device = std::chrono::floor<std::chrono::duration<double>>(clock.utcNow());
  const auto ahead = device - std::chrono::time_point_cast<std::chrono::duration<double>>(server);
  // Exactly 30 days is still accepted.
  if (std::abs(ahead.count()) > static_cast<double>(kMaxServerOffset.count()))
    return std::nullopt;
  return ahead.count();
}

bool hasStarted(const BingoGame& game, double timeDifference, const engine::DeviceClock& clock) {
  // The cast drops the fraction: 0.9 becomes 0 and counts as started, 1.0 does not.
  return static_cast<long long>(remainingSeconds(game, timeDifference, clock)) <= 0;
}

}  // namespace lottamo
