/*
 * Checks exact delays where jitter is off or the random source is fixed, and only bounds with the
 * default source.
 */
#include "engine/net/live/LiveBackoff.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using std::chrono::milliseconds;

TEST(LiveBackoffTest, DoublesToTheCapWithoutJitter) {
  LiveBackoff backoff(milliseconds(500), milliseconds(5000), 0.0);
  std::vector<long> delays;
  for (int i = 0; i < 8; ++i)
    delays.push_back(backoff.next().count());
  // The fifth base would be 8000, so the cap of 5000 takes over and stays.
  EXPECT_EQ(delays, (std::vector<long>{500, 1000, 2000, 4000, 5000, 5000, 5000, 5000}));
  backoff.reset();
  EXPECT_EQ(backoff.next().count(), 500);
}

TEST(LiveBackoffTest, JitterSpreadsBothWaysButNeverPastTheCap) {
  struct Case {
    double random;
    long first, fourth, capped;
  };
  // random 0 -> -50 %, 0.5 -> exact, just under 1 -> almost +50 % (clamped at the cap).
  const Case cases[] = {{0.0, 250, 2000, 2500}, {0.5, 500, 4000, 5000}, {0.999, 749, 5000, 5000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.random);
    LiveBackoff backoff(milliseconds(500), milliseconds(5000), 0.5, [&] { return c.random; });
    // For 0.999 the spread is 0.998 * 0.5 = 0.499, so 500 becomes 749.5 and is cut to 749.
    EXPECT_EQ(backoff.next().count(), c.first);
    backoff.next();
    backoff.next();
    EXPECT_EQ(backoff.next().count(), c.fourth);
    for (int i = 0; i < 100; ++i)
      backoff.next();
    // The cap limits the base before jitter, so random 0 still halves it to 2500.
    EXPECT_EQ(backoff.next().count(), c.capped);
  }
}

TEST(LiveBackoffTest, DefaultRandomStaysInBounds) {
  LiveBackoff backoff(milliseconds(500), milliseconds(5000), 0.5);
  for (int i = 0; i < 1000; ++i) {
    const auto delay = backoff.next();
    // Jitter 0.5 takes at most half off the smallest base, 500.
    EXPECT_GE(delay, milliseconds(250));
    EXPECT_LE(delay, milliseconds(5000));
  }
}

}  // namespace
}  // namespace engine
