/*
 * Checks the countdown text on both sides of its limits: the page closing, and the change from
 * clock to days.
 */
#include "client/tickets/TicketPageCountdown.h"

#include <gtest/gtest.h>

namespace lottamo {
namespace {

TEST(TicketPageCountdown, TextsByTimeLeft) {
  struct Case {
    double seconds;
    std::optional<std::string> text;
  };
  // Days are cut, not rounded: 30 hours is still "1 Day" and 50 hours "2 Days".
  const Case cases[] = {
      {11, "00:00:11"},
      {10.5, "00:00:10"},
      {10, std::nullopt},
      {3, std::nullopt},
      {-5, std::nullopt},
      {59, "00:00:59"},
      {3600 + 2 * 60 + 3, "01:02:03"},
      {23 * 3600 + 59 * 60 + 59, "23:59:59"},
      {24 * 3600, "1 Day"},
      {30 * 3600, "1 Day"},
      {50 * 3600, "2 Days"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(ticketPageCountdown(c.seconds), c.text);
  }
}

}  // namespace
}  // namespace lottamo
