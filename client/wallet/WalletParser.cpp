/*
 * Reads wallet answers into records: each function parses the body with jsonread, checks the shape
 * of the top value and gives none, or a fixed word, when it does not fit.
 */
#include "client/wallet/WalletParser.h"

#include "client/records/JsonRead.h"

namespace lottamo::ResultParser {

namespace {

template <typename Record>
std::optional<std::vector<Record>> listOf(const std::string& data) {
  const Json list = jsonread::parse(data);
  if (!list.is_array())
    return std::nullopt;
  std::vector<Record> records;
  // Elements of another type are skipped, so the result can be shorter than the answer's list; an
  // empty object still makes a record.
  for (const auto& element : list)
    if (element.is_object())
      records.emplace_back(element);
  return records;
}

}  // namespace

std::optional<std::vector<PrizeList>> parsePrizeList(const std::string& data) {
  return listOf<PrizeList>(data);
}

std::string claimPrize(const std::string& data) {
  const Json answer = jsonread::parse(data);
  // The case must match: "already claimed" ends as "not claim".
  if (jsonread::equalsText(answer, "result", "success"))
    return "success";
  if (jsonread::equalsText(answer, "result", "Already claimed"))
    return "Already claimed";
  return "not claim";
}

std::optional<std::vector<Gift>> ParseAllGifts(const std::string& data) {
  return listOf<Gift>(data);
}

std::optional<GiftPrize> parseGiftPrize(const std::string& data) {
  const Json answer = jsonread::parse(data);
  if (!answer.is_object())
    return std::nullopt;
  return GiftPrize{jsonread::int32(answer, "coins"), jsonread::text(answer, "money")};
}

}  // namespace lottamo::ResultParser
