/*
 * Builds a ticket from a list element or from the id and numbers stored on the device, both
 * filling `cell_numbers` by the same comma split.
 */
#include "client/records/BingoTicket.h"

#include "client/records/ParseFailure.h"
#include "client/records/TextParse.h"

namespace lottamo {

namespace {

std::vector<std::string> cellsOf(const std::string& numbers) {
  if (numbers.empty()) {
    return {};
  }
  return textparse::split(numbers, ',');
}

}  // namespace

// `ticket_id` is computed from `purchased`, so `purchased` must stay declared before it in the
// class. A ticket that is not the player's keeps id 0.
BingoTicket::BingoTicket(const Json& json)
    : random_no(jsonread::int32(json, "randomno")),
      time(jsonread::text(json, "time")),
      hash(jsonread::text(json, "hash")),
      cell_numbers_string(jsonread::text(json, "ticket")),
      purchased(jsonread::equalsNumber(json, "myticket", 1)),
      ticket_id(purchased ? jsonread::int32(json, "ticketid") : 0) {
  cell_numbers = cellsOf(cell_numbers_string);
}

BingoTicket::BingoTicket(std::string_view stored_ticket_id, std::string_view stored_numbers)
    : cell_numbers_string(textparse::trim(stored_numbers)), purchased(true) {
  auto id = textparse::toInt32(stored_ticket_id);
  if (!id) {
    throw ParseFailure("ticket id: not an integer: \"" + std::string(stored_ticket_id) + "\"");
  }
  ticket_id = *id;
  cell_numbers = cellsOf(cell_numbers_string);
}

}  // namespace lottamo
