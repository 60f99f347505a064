/*
 * Turns the service's ticket answers into tickets, a result word and ids. Each function parses the
 * text for itself, so the purchase word and the ids can be asked for in either order.
 */
#include "client/tickets/TicketParser.h"

#include "client/records/JsonRead.h"

namespace lottamo::ResultParser {

namespace {

Json parsed(const std::string& data) {
  return jsonread::parse(data);
}

bool isSuccess(const Json& answer) {
  return jsonread::equalsText(answer, "result", "success");
}

}  // namespace

std::vector<BingoTicket> parseTickets(const std::string& data) {
  std::vector<BingoTicket> tickets;
  const Json list = parsed(data);
  // Anything but a list ("parameter missing" among it) deals no ticket.
  if (!list.is_array())
    return tickets;
  // Elements that are not objects are skipped, so one bad element does not cost the rest of the
  // deal.
  for (const auto& element : list)
    if (element.is_object())
      tickets.emplace_back(element);
  return tickets;
}

std::string purchasedTickets(const std::string& data, std::string& coin) {
  // Emptied before anything is checked, so a refusal cannot leave an earlier balance with the
  // caller.
  coin.clear();
  const Json answer = parsed(data);
  if (isSuccess(answer)) {
    coin = jsonread::text(answer, "coins");
    return "success";
  }
  if (jsonread::equalsText(answer, "result", "insufficient balance"))
    return "insufficient balance";
  if (jsonread::equalsText(answer, "result", "ticket purchase limit reached"))
    return "limitReach";
  return "parameterMissing";
}

std::vector<std::int32_t> purchasedTicketsIds(const std::string& data) {
  std::vector<std::int32_t> ids;
  const Json answer = parsed(data);
  // Success is checked first, so ids that come with a refusal are ignored.
  if (!isSuccess(answer) || !answer.contains("ids") || !answer["ids"].is_array())
    return ids;
  // Each element yields one number, which keeps the positions matched to the tickets requested.
  for (const auto& id : answer["ids"])
    ids.push_back(jsonread::intOf(id));
  return ids;
}

}  // namespace lottamo::ResultParser
