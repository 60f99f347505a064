/*
 * Checks the system clock's offset under several time zones, then that the manual clock holds and
 * moves as told. ZoneOverride changes TZ for the whole process, so each case reads the offset
 * while its override is alive.
 */
#include "engine/platform/SystemDeviceClock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/platform/ManualDeviceClock.h"

namespace engine {
namespace {

using std::chrono::seconds;
using std::chrono::sys_days;
using namespace std::chrono_literals;

// Sets TZ for one test and puts the old value back.
class ZoneOverride {
 public:
  explicit ZoneOverride(const char* zone) {
    // Copied because setenv may invalidate the pointer. No value means TZ was unset, and the
    // destructor then unsets it again.
    if (const char* old = ::getenv("TZ"))
      old_ = old;
    ::setenv("TZ", zone, 1);
  }
  ~ZoneOverride() {
    old_ ? ::setenv("TZ", old_->c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::optional<std::string> old_;
};

struct ZoneCase {
  const char* zone;
  sys_days day;
  seconds offset;
};

TEST(SystemDeviceClockTest, LocalOffsetFollowsTheProcessZoneAndItsSummerTime) {
  using std::chrono::January;
  using std::chrono::July;
  // POSIX zone strings count hours west of UTC, so the signs flip: EST5 is -5 * 3600 = -18000 and
  // IST-5:30 is 19800. Spelling out the summer time rules avoids needing a zone database.
  const ZoneCase cases[] = {
      {"UTC0", sys_days{2024y / January / 15}, 0s},
      {"CET-1CEST,M3.5.0,M10.5.0/3", sys_days{2024y / January / 15}, 3600s},
      {"CET-1CEST,M3.5.0,M10.5.0/3", sys_days{2024y / July / 15}, 7200s},
      {"EST5EDT,M3.2.0,M11.1.0", sys_days{2024y / January / 15}, -18000s},
      {"IST-5:30", sys_days{2024y / July / 15}, 19800s},
  };
  const SystemDeviceClock clock;
  for (const auto& c : cases) {
    const ZoneOverride zone(c.zone);
    EXPECT_EQ(clock.localOffset(c.day + 12h), c.offset) << c.zone;
  }
}

TEST(ManualDeviceClockTest, StandsWhereItIsSet) {
  ManualDeviceClock clock(sys_days{2020y / 1 / 5}, 7200s);
  EXPECT_EQ(clock.utcNow(), sys_days{2020y / 1 / 5});
  EXPECT_EQ(clock.localOffset(clock.utcNow()), 7200s);
  clock.advance(90s);
  EXPECT_EQ(clock.utcNow(), sys_days{2020y / 1 / 5} + 90s);
  clock.setLocalOffset(-3600s);
  clock.setUtcNow(sys_days{2021y / 6 / 1});
  EXPECT_EQ(clock.utcNow(), sys_days{2021y / 6 / 1});
  EXPECT_EQ(clock.localOffset(clock.utcNow()), -3600s);
}

}  // namespace
}  // namespace engine
