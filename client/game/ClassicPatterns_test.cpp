/*
 * Checks the two pure parts of the game's rules: the winning masks and the reading of call
 * payloads. The mask tests build their expected values from position lists through maskOf, so a
 * wrong hex constant shows up against readable positions. The parser tests feed whole JSON
 * payloads to parseRandomCallData, using callsEvent and numbersFrom to vary only the list of
 * calls, and expect either a complete call state or a ParseFailure.
 */
#include "client/game/ClassicPatterns.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/game/CallParser.h"
#include "client/records/ParseFailure.h"

namespace lottamo {
namespace {

// Positions 0 and 4 give 1 | 16 = 17; a repeated position changes nothing.
std::int32_t maskOf(const std::vector<int>& positions) {
  std::int32_t mask = 0;
  for (int p : positions)
    mask |= 1 << p;
  return mask;
}

TEST(ClassicPatterns, TheThirteenLinesInTheirOrder) {
  const std::vector<std::vector<int>> lines{
      {20, 21, 22, 23, 24}, {15, 16, 17, 18, 19}, {10, 11, 12, 13, 14}, {5, 6, 7, 8, 9},
      {0, 1, 2, 3, 4},      {4, 9, 14, 19, 24},   {3, 8, 13, 18, 23},   {2, 7, 12, 17, 22},
      {1, 6, 11, 16, 21},   {0, 5, 10, 15, 20},   {0, 4, 12, 20, 24},   {0, 6, 12, 18, 24},
      {4, 8, 12, 16, 20}};
  // ASSERT ends the test on unequal sizes, because the loop below indexes both lists with one
  // counter.
  ASSERT_EQ(lines.size(), kClassicBingoPatterns.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(kClassicBingoPatterns[i], maskOf(lines[i])) << "line " << i;
}

TEST(ClassicPatterns, WhatWinsAClassicGame) {
  struct Case {
    std::vector<int> daubed;  // besides the free centre
    bool wins;
  };
  // With the centre's 4096 added, 2, 7, 17 and 22 make 0x0421084, the middle column's mask; 1, 6,
  // 11 and 16 still lack 21.
  const std::vector<Case> cases{
      {{2, 7, 17, 22}, true},         // middle column through the centre
      {{10, 11, 13, 14}, true},       // middle row through the centre
      {{0, 4, 20, 24}, true},         // four corners
      {{0, 6, 18, 24}, true},         // diagonal
      {{0, 1, 2, 3}, false},          // four of a row of five
      {{1, 6, 11, 16}, false},        // four of a column
      {{0, 1, 5, 6, 18, 23}, false},  // scattered
      {{20, 21, 22, 23, 24}, true},   // bottom row
  };
  for (auto& c : cases)
    EXPECT_EQ(coversAnyClassic(maskOf(c.daubed) | kFreeCentreMask), c.wins)
        << "daubs " << ::testing::PrintToString(c.daubed);
}

TEST(CallParser, BallLabelsByColumn) {
  // Values are one less than the ball's number: 14 and 15 straddle the step from B to I, and 75
  // and -1 lie just outside the range.
  const std::vector<std::pair<int, std::string>> cases{
      {0, "B 01"},  {8, "B 09"},  {14, "B 15"}, {15, "I 16"}, {30, "N 31"},
      {45, "G 46"}, {66, "O 67"}, {74, "O 75"}, {75, ""},     {-1, ""}};
  for (auto& [value, label] : cases)
    EXPECT_EQ(ResultParser::ballLabel(value), label) << value;
}

TEST(CallParser, ACallEventBecomesACallState) {
  const Json payload{{"randomcall",
                      {{"randomCalls", "5,23,61,7,70"},
                       {"scheduleId", 12},
                       {"gameDate", "2024-05-01"},
                       {"campaignId", 10}}}};
  const auto call = ResultParser::parseRandomCallData(payload);
  EXPECT_EQ(call.getRandomCalls(), (std::vector<std::string>{"05", "23", "61", "07", "70"}));
  // The preview runs newest first and leaves out 5, the oldest of the five calls.
  EXPECT_EQ(call.getLastCalls(), (std::vector<std::string>{"O 70", "B 07", "O 61", "I 23"}));
  // Schedule id 12 and the date are joined with nothing between them.
  EXPECT_EQ(call.getGameUniqueId(), "122024-05-01");
  EXPECT_EQ(call.getCampaignId(), 10);
  // Five calls give 4, since the parser passes the index of the newest call.
  EXPECT_EQ(call.getNumberOfCalls(), 4);
  EXPECT_EQ(call.getBingoCalls(), "5,23,61,7,70");

  // Fewer than four calls give a shorter preview; a payload without campaignId is still read.
  const Json one{{"randomcall", {{"randomCalls", "7"}, {"scheduleId", 3}, {"gameDate", "d"}}}};
  EXPECT_EQ(ResultParser::parseRandomCallData(one).getLastCalls(),
            std::vector<std::string>{"B 07"});
}

Json callsEvent(const std::string& calls) {
  return Json{{"randomcall", {{"randomCalls", calls}, {"scheduleId", 1}, {"gameDate", "d"}}}};
}

std::string numbersFrom(int first, int count) {
  std::string text;
  for (int n = first; n < first + count; ++n)
    text += (text.empty() ? "" : ",") + std::to_string(n);
  return text;
}

TEST(CallParser, UnreadablePayloadsThrow) {
  // In turn: no "randomcall", one that is not an object, a part that is not a number, and a call
  // with neither scheduleId nor gameDate.
  for (const auto& bad : {Json::object(), Json{{"randomcall", "x"}},
                          Json{{"randomcall", {{"randomCalls", "5,x"}, {"scheduleId", 1}}}},
                          Json{{"randomcall", {{"randomCalls", "5"}}}}})
    EXPECT_THROW(ResultParser::parseRandomCallData(bad), ParseFailure) << bad.dump();
}

TEST(CallParser, OnlyAGamesCallsAreCalls) {
  // 75 different balls and 99957 sevens make 100032 numbers.
  std::string huge = numbersFrom(1, 75);
  for (int i = 0; i < 100032 - 75; ++i)
    huge += ",7";
  // The last three lists hold more than 75 numbers and fail on the comma count, before any
  // splitting; the others reach checkCalls, where "1,2,,3" fails on its empty part.
  for (const auto& bad :
       {std::string("0"), std::string("76"), std::string("-3"), std::string("5,23,5"),
        std::string("1,2,,3"), numbersFrom(1, 75) + ",1", numbersFrom(0, 76), huge})
    EXPECT_THROW(ResultParser::parseRandomCallData(callsEvent(bad)), ParseFailure)
        << bad.substr(0, 40);
  // All 75 balls, in any order, are a whole game.
  EXPECT_EQ(
      ResultParser::parseRandomCallData(callsEvent(numbersFrom(1, 75))).getRandomCalls().size(),
      75u);
}

}  // namespace
}  // namespace lottamo
