#pragma once
// The ticket payloads of the REST service: the tickets dealt for a game and the purchase answer.
// Stateless; shared by the ticket page and the game page.
#include <cstdint>
#include <string>
#include <vector>

#include "client/records/BingoTicket.h"

namespace lottamo::ResultParser {

// The dealt tickets. A "parameter missing" reason, an empty array or a body that is not a list of
// tickets gives an empty list.
std::vector<BingoTicket> parseTickets(const std::string& data);

// The purchase answer as one word: "success", "insufficient balance", "limitReach" or
// "parameterMissing" (also for any other answer). `coin` is emptied first and, on success, gets
// the coin balance after the purchase as text.
std::string purchasedTickets(const std::string& data, std::string& coin);

// The ids of the tickets bought, in request order; empty unless the answer is a success.
std::vector<std::int32_t> purchasedTicketsIds(const std::string& data);

}  // namespace lottamo::ResultParser
