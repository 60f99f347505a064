/*
 * Builds winner and ranking records from JSON, with dataOf() unwrapping a payload's "data" and
 * recordsOf() turning the objects of an array into records.
 */
#include "client/lobby/WinnerParser.h"

namespace lottamo::ResultParser {

namespace {

template <typename Record>
std::vector<Record> recordsOf(const Json& array) {
  std::vector<Record> records;
  if (!array.is_array())
    return records;
  for (auto& element : array)
    if (element.is_object())
      records.emplace_back(element);
  return records;
}

const Json& dataOf(const Json& payload) {
  // The result is a reference, so the fallback must outlive the call. Being null, it is no array,
  // and recordsOf() gives an empty list for it.
  static const Json none;
  return payload.is_object() && payload.contains("data") ? payload["data"] : none;
}

}  // namespace

std::vector<Winner> parseListRealGameWinnerSocket(const Json& data) {
  return recordsOf<Winner>(dataOf(data));
}

std::vector<Winner> parseListRealGameWinner(const Json& data) {
  return recordsOf<Winner>(data);
}

std::vector<MostBingoWinner> parseMostWinnerList(const Json& data) {
  return recordsOf<MostBingoWinner>(dataOf(data));
}

}  // namespace lottamo::ResultParser
