/*
 * Turns a call event's JSON into a RandomCall. parseRandomCallData splits the comma-separated
 * numbers and has checkCalls accept or reject the whole list before anything is formatted, so the
 * later steps see only distinct numbers from 1 to 75. Call keys and ball labels both get their
 * digits from twoDigits.
 */
#include "client/game/CallParser.h"

#include <algorithm>
#include <bitset>

#include "client/records/ParseFailure.h"
#include "client/records/TextParse.h"

namespace lottamo {

std::string twoDigits(int number) {
  auto text = std::to_string(number);
  return number <= 9 ? "0" + text : text;
}

}  // namespace lottamo

namespace lottamo::ResultParser {

namespace {

constexpr int kPreviewLength = 4;  // Constants::BINGO_CALL_PREVIEW_LENGTH
constexpr int kBalls = 75;

int numberOf(const std::string& part) {
  auto number = textparse::toInt32(part);
  if (!number)
    throw ParseFailure("randomCalls: not a number: \"" + part + "\"");
  return *number;
}

// A game calls each of the 75 balls at most once: anything else is not a game's calls, and
// counting it would show calls that never were (a list of 100,000 once did).
void checkCalls(const std::vector<std::string>& parts) {
  // One bit more than there are balls lets a number be its own index; the range test must precede
  // the lookup.
  std::bitset<kBalls + 1> seen;
  for (const auto& part : parts) {
    const int number = numberOf(part);
    if (number < 1 || number > kBalls)
      throw ParseFailure("randomCalls: no ball " + part);
    if (seen.test(number))
      throw ParseFailure("randomCalls: " + part + " called twice");
    seen.set(number);
  }
}

}  // namespace

std::string ballLabel(int value) {
  static constexpr const char* kColumns[] = {"B ", "I ", "N ", "G ", "O "};
  // The sign needs its own test: -1 / 15 truncates to 0 and would pass as column B.
  if (value < 0 || value / 15 > 4)
    return "";
  return kColumns[value / 15] + twoDigits(value + 1);
}

// Checks no range itself; parseRandomCallData runs checkCalls first.
std::vector<std::string> getRandomCalls(const std::vector<std::string>& randomCallArray) {
  std::vector<std::string> keys;
  keys.reserve(randomCallArray.size());
  for (auto& part : randomCallArray)
    keys.push_back(twoDigits(numberOf(part)));
  return keys;
}

template <JsonValue J>
RandomCall parseRandomCallData(const J& data) {
  if (!data.is_object() || !data.contains("randomcall") || !data["randomcall"].is_object())
    throw ParseFailure("call payload without \"randomcall\"");
  const auto& call = data["randomcall"];
  auto bingoCalls = jsonread::text(call, "randomCalls");
  // 75 numbers have 74 commas, so a 75th means too many; counting first spares splitting a huge
  // text.
  if (std::count(bingoCalls.begin(), bingoCalls.end(), ',') >= kBalls)
    throw ParseFailure("randomCalls: more than " + std::to_string(kBalls) + " calls");
  auto parts = textparse::split(bingoCalls, ',');
  checkCalls(parts);
  auto keys = getRandomCalls(parts);
  std::vector<std::string> last;
  const int k = static_cast<int>(parts.size());
  // Newest first, at most four: for "5,23,61,7,70" i runs from 4 down to 1, giving O 70, B 07, O
  // 61, I 23.
  for (int i = k - 1; i >= 0 && i >= k - kPreviewLength; --i)
    last.push_back(ballLabel(numberOf(parts[i]) - 1));
  // k - 1 is the newest call's index: five calls pass 4.
  return RandomCall(std::move(keys), std::move(last), jsonread::strictInt32(call, "scheduleId"),
                    jsonread::text(call, "gameDate"), jsonread::int32(call, "campaignId"), k - 1,
                    std::move(bingoCalls));
}

// The template's body is in this source file, so each JSON type in use needs an instantiation
// here.
template RandomCall parseRandomCallData(const Json& data);
template RandomCall parseRandomCallData(const JsonView& data);

}  // namespace lottamo::ResultParser
