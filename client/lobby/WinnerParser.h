#pragma once
// Reading the winner and leaderboard payloads into records, in payload order. A payload of the
// wrong shape gives an empty list; elements that are not objects are skipped.
#include <vector>

#include "client/records/JsonRead.h"
#include "client/records/MostBingoWinner.h"
#include "client/records/Winner.h"

namespace lottamo::ResultParser {

// "WinnerData": an object whose "data" is the array of winners.
std::vector<Winner> parseListRealGameWinnerSocket(const Json& data);
// The REST answer: the array itself.
std::vector<Winner> parseListRealGameWinner(const Json& data);
// A ranking: an object whose "data" is the array of entries.
std::vector<MostBingoWinner> parseMostWinnerList(const Json& data);

}  // namespace lottamo::ResultParser
