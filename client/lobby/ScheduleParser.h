#pragma once
// The parse functions of the schedule's live payloads. They hold no state: the caller passes the
// clock, the server time offset and the last player counts, and stores what comes back. A payload
// that cannot be read throws ParseFailure, so the caller keeps the lists it had.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/records/BingoGame.h"
#include "client/records/JsonRead.h"
#include "engine/platform/DeviceClock.h"

namespace lottamo::ResultParser {

struct UpcomingGames {
  std::vector<BingoGame> games;  // not started, in the order received
  std::string text;              // the same games as a compact JSON array, entry for entry
};

// The upcoming games of one kind from a JSON array text: games that have started are dropped
// from both the records and the text, and the held player counts (a "PlayersCount" payload, or
// null) are written into the rest. An empty text is an empty list.
UpcomingGames parseGamesUpTodate(std::string_view gamesData, std::int32_t gameType,
                                 double timeDifference, const engine::DeviceClock& clock,
                                 const Json& playerCountNode);

// The running games of a "WorkingGames" payload; "campaignid" 10 makes a real-prize game.
template <JsonValue J>
std::vector<BingoGame> parseOngoingGameList(const J& data, const engine::DeviceClock& clock);

}  // namespace lottamo::ResultParser
