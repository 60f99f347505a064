#pragma once
// One 75-ball ticket: 25 numbers in ticket order, entry 12 the free centre. Built from a ticket
// list element or from a ticket stored on the device; a plain value holder.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/records/JsonRead.h"

namespace lottamo {

class BingoTicket {
 public:
  BingoTicket() = default;
  explicit BingoTicket(const Json& json);
  // A stored ticket always counts as purchased. Throws ParseFailure when the id is not an
  // integer text.
  BingoTicket(std::string_view stored_ticket_id, std::string_view stored_numbers);

  std::vector<std::string> cell_numbers;
  std::int32_t random_no = 0;
  std::string time;
  std::string hash;
  std::string cell_numbers_string;
  bool purchased = false;
  std::int32_t ticket_id = 0;
};

}  // namespace lottamo
