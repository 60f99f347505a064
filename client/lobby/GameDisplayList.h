#pragma once
// The games one row of lobby tiles shows: the kind's running games first, then its next upcoming
// games, never more than the row has tiles.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "client/records/BingoGame.h"
#include "engine/platform/DeviceClock.h"

namespace lottamo {

inline constexpr std::size_t kTilesPerRow = 10;

// A running game whose start is still ahead by the device's reckoning is left out, so a tile
// never shows calls before its countdown has run out.
std::vector<BingoGame> makeCompleteGamesListImproved(const std::vector<BingoGame>& onGoingGames,
                                                     const std::vector<BingoGame>& upcomingGames,
                                                     std::int32_t gameType, double timeDifference,
                                                     const engine::DeviceClock& clock);

}  // namespace lottamo
