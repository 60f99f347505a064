#pragma once
// How long until a game starts, by the device's clock corrected with the server time offset.
// Every countdown, list filter and next-game timer of the lobby reads time through here, so they
// all agree on the moment a game starts.
#include <chrono>
#include <optional>

#include "client/records/BingoGame.h"
#include "engine/platform/DeviceClock.h"

namespace lottamo {

// Local wall-clock time with fractions of a second kept.
using PreciseLocalTime = std::chrono::local_time<std::chrono::duration<double>>;

PreciseLocalTime preciseLocalNow(const engine::DeviceClock& clock);
// The game's local start moved by the offset (device UTC minus server UTC, in seconds), so that it
// can be compared with the device's own clock.
PreciseLocalTime startByDeviceClock(const BingoGame& game, double timeDifference);
// Seconds from now until the game starts; negative once it has.
double remainingSeconds(const BingoGame& game, double timeDifference,
                        const engine::DeviceClock& clock);
// The server time offset (device UTC minus server UTC, in seconds) that the server's clock
// `server` gives now; nothing when it is more than kMaxServerOffset either way, which no device
// clock is wrong by (the date is then the server's mistake, or a hostile one). Computed in whole
// seconds, so no date of the parser's range can overflow it.
inline constexpr std::chrono::seconds kMaxServerOffset = std::chrono::days(30);
std::optional<double> serverOffset(std::chrono::sys_seconds server,
                                   const engine::DeviceClock& clock);
// Under one second to go counts as started.
bool hasStarted(const BingoGame& game, double timeDifference, const engine::DeviceClock& clock);

}  // namespace lottamo
