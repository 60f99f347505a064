#include "client/net/PurchaseBody.h"

#include <algorithm>

#include "client/records/JsonRead.h"

namespace lottamo {

namespace {

std::string quoted(const std::string& text) {
  return Json(text).dump();
}

// The schedule id goes out unquoted; only a plain integer may, so a payload's text cannot change
// the body's structure. Anything else is sent as a JSON string.
std::string bareNumber(const std::string& text) {
  bool integer = !text.empty() && text.size() < 19 &&
                 std::all_of(text.begin() + (text[0] == '-' ? 1 : 0), text.end(),
                             [](unsigned char c) { return c >= '0' && c <= '9'; }) &&
                 text != "-";
  return integer ? text : quoted(text);
}

}  // namespace

std::string buildPurchaseBody(const std::vector<BingoTicket>& tickets,
                              const std::string& schedule_id, const std::string& date_string,
                              std::int32_t campaignId, std::int32_t ticketsPurchased) {
  std::string body = "{\"tickets\":[";
  for (std::size_t i = 0; i < tickets.size(); ++i) {
    const auto& t = tickets[i];
    if (i)
      body += ",";
    body += "{\"ticketno\":" + quoted(t.cell_numbers_string) +
            ",\"randomno\":" + std::to_string(t.random_no) + ",\"createdtime\":" + quoted(t.time) +
            ",\"secret\":" + quoted(t.hash) + "}";
  }
  body += "],\"schid\":" + bareNumber(schedule_id) + ",\"gamedate\":" + quoted(date_string) +
          ",\"campaignid\":" + std::to_string(campaignId) + ",\"_method\":\"PUT\"" +
          ",\"ticketsPurchased\":" + std::to_string(ticketsPurchased) + "}";
  return body;
}

}  // namespace lottamo
