#include "client/lobby/RemainingTime.h"

namespace lottamo {

PreciseLocalTime preciseLocalNow(const engine::DeviceClock& clock) {
  const auto utc = clock.utcNow();
  return PreciseLocalTime{utc.time_since_epoch() + clock.localOffset(utc)};
}

PreciseLocalTime startByDeviceClock(const BingoGame& game, double timeDifference) {
  return PreciseLocalTime{game.date_time_local.time_since_epoch()} +
         std::chrono::duration<double>(timeDifference);
}

double remainingSeconds(const BingoGame& game, double timeDifference,
                        const engine::DeviceClock& clock) {
  return (startByDeviceClock(game, timeDifference) - preciseLocalNow(clock)).count();
}

bool hasStarted(const BingoGame& game, double timeDifference, const engine::DeviceClock& clock) {
  return static_cast<long long>(remainingSeconds(game, timeDifference, clock)) <= 0;
}

}  // namespace lottamo
