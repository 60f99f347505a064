/*
 * Checks both tile countdowns against one table of spans, then the last-ten-seconds flag. Each row
 * pairs a span with the text expected from the classic and the real-prize rule. shown() flattens a
 * result to a string, so a missing countdown can be compared like the others.
 */
#include "client/lobby/TileCountdown.h"

#include <gtest/gtest.h>

namespace lottamo {
namespace {

constexpr double kMin = 60, kHour = 3600, kDay = 86400;

struct CountdownCase {
  double span;
  const char* classic;  // "number unit", or "" for nothing shown
  const char* real;
};

std::string shown(const std::optional<TileCountdown>& c) {
  return c ? c->number + " " + c->unit : "";
}

TEST(TileCountdownTest, BothKindsRoundTheirOwnWay) {
  // Rows just below a unit pin the cut toward zero: 86399.5 s is 23 whole hours, so classic shows
  // 24 Hours and not a day.
  const CountdownCase cases[] = {
      {2 * kHour + 30 * kMin, "3 Hours", "2 Hours"},
      {45, "45 Secs", "45 Secs"},
      {kMin + 10, "2 Mins", "1 Mins"},
      {kDay + 5 * kHour, "2 Days", "1 Day"},
      {2 * kDay + 5 * kHour, "3 Days", "2 Days"},
      {kDay, "2 Days", "1 Day"},
      {kDay - 0.5, "24 Hours", "23 Hours"},
      {kHour, "2 Hours", "1 Hours"},
      {kMin - 0.1, "59 Secs", "59 Secs"},
      {9.9, "9 Secs", "9 Secs"},
      {0.4, "0 Secs", "0 Secs"},
      // Under a second past the start still reads 0; after that nothing is written.
      {-0.6, "0 Secs", "0 Secs"},
      {-1.0, "", ""},
      {-3600, "", ""},
  };
  for (auto& c : cases) {
    EXPECT_EQ(shown(normalCountdown(c.span)), c.classic) << c.span;
    EXPECT_EQ(shown(realCountdown(c.span)), c.real) << c.span;
  }
}

TEST(TileCountdownTest, TheLastTenSecondsAreNineDownToZero) {
  EXPECT_FALSE(normalCountdown(10.2)->inLastTenSeconds());
  EXPECT_TRUE(normalCountdown(9.99)->inLastTenSeconds());
  EXPECT_TRUE(realCountdown(0)->inLastTenSeconds());
  // 65 s is shown in minutes, so `seconds` is unset and the flag is false.
  EXPECT_FALSE(realCountdown(kMin + 5)->inLastTenSeconds());
}

}  // namespace
}  // namespace lottamo
