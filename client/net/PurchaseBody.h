#pragma once
// The body of a ticket purchase, written as text exactly as the service reads it: no spaces, the
// schedule id as a bare number.
#include <cstdint>
#include <string>
#include <vector>

#include "client/records/BingoTicket.h"

namespace lottamo {

std::string buildPurchaseBody(const std::vector<BingoTicket>& tickets,
                              const std::string& schedule_id, const std::string& date_string,
                              std::int32_t campaignId, std::int32_t ticketsPurchased);

}  // namespace lottamo
