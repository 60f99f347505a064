/*
 * Checks parsing, zone handling, UTC and local conversion, and the stored text form. The clock is
 * a ManualDeviceClock built with a chosen offset, so results do not depend on the zone of the
 * machine. The helpers utc and local build expected values of two different types, so a mix-up of
 * the two kinds of time does not compile.
 */
#include "client/records/DateTimeText.h"

#include <gtest/gtest.h>

#include "engine/platform/ManualDeviceClock.h"

namespace lottamo {
namespace {

using namespace std::chrono;

UtcTime utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
  return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

LocalTime local(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
  return local_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

// The expected instant is in UTC because the test compares through asUtc, which takes a text
// without a zone as UTC already.
struct ParseCase {
  std::string text;
  UtcTime expected;
};

TEST(DateTimeTextTest, ParsesTheServerForms) {
  // Several zoned forms name the same instant: 18:35 at +05:30 and 08:05 at -0500 are both 13:05
  // UTC. At +05, half past midnight on the 26th falls back to 19:30 on the 25th.
  const ParseCase cases[] = {
      {"2019-12-25", utc(2019, 12, 25)},
      {"2019-12-25 13:05:00", utc(2019, 12, 25, 13, 5)},
      {"2019-12-25 13:05", utc(2019, 12, 25, 13, 5)},
      {"2019-1-5 3:07:09", utc(2019, 1, 5, 3, 7, 9)},
      {"12/25/2019 13:05:00", utc(2019, 12, 25, 13, 5)},
      {"12/25/2019", utc(2019, 12, 25)},
      {"1/5/2020 1:05:00 PM", utc(2020, 1, 5, 13, 5)},
      {"12/25/2019 12:30:00 AM", utc(2019, 12, 25, 0, 30)},
      {"12/25/2019 12:30:00 pm", utc(2019, 12, 25, 12, 30)},
      {"2019-12-25T13:05:00Z", utc(2019, 12, 25, 13, 5)},
      {"2019-12-25T13:05:00.123Z", utc(2019, 12, 25, 13, 5)},
      {"2019-12-25T18:35:00+05:30", utc(2019, 12, 25, 13, 5)},
      {"2019-12-25T08:05:00-0500", utc(2019, 12, 25, 13, 5)},
      {"2019-12-26T00:30:00+05", utc(2019, 12, 25, 19, 30)},
      {"2020-02-29 23:59:59", utc(2020, 2, 29, 23, 59, 59)},
      {"  2019-12-25 13:05:00 ", utc(2019, 12, 25, 13, 5)},
  };
  for (const auto& c : cases) {
    auto parsed = parseDateTime(c.text);
    // Has to be an ASSERT: the next line dereferences the result, which would be undefined on an
    // empty optional.
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(parsed->asUtc(), c.expected) << c.text;
  }
}

TEST(DateTimeTextTest, RejectsWhatIsNotADateTime) {
  // The list covers each stage of the parser: impossible dates, clock values out of range, hours
  // that do not fit their marker, missing separators, broken zones and leftover text.
  for (const char* bad : {"",
                          " ",
                          "garbage",
                          "2019-02-29",
                          "02/30/2019",
                          "2019-13-01",
                          "2019-12-25 25:00:00",
                          "2019-12-25 13:60",
                          "2019-12-25 13:05:60",
                          "12/25/19",
                          "2019-12-25 13:05:00 XM",
                          "12/25/2019 13:05:00 PM",
                          "12/25/2019 0:05:00 AM",
                          "2019-12-25T",
                          "2019-12-2513:05:00",
                          "2019-12-25 13",
                          "2019-12-25 13:05:00+25:00",
                          "2019-12-25T13:05:00+05:3",
                          "2019-12-25 13:05:00 junk",
                          "0000-01-01",
                          "2019-12-25 13:05:00."}) {
    EXPECT_FALSE(parseDateTime(bad)) << bad;
  }
}

TEST(DateTimeTextTest, ZoneDecidesHowATextBecomesLocal) {
  // The instant is left at its default because asLocal asks the clock only for its offset.
  const engine::ManualDeviceClock india({}, hours{5} + minutes{30});
  // Without a zone the text already is local time.
  EXPECT_EQ(parseDateTime("2019-12-25 13:05:00")->asLocal(india), local(2019, 12, 25, 13, 5));
  // With one it is converted into the device's zone.
  EXPECT_EQ(parseDateTime("2019-12-25T13:05:00Z")->asLocal(india), local(2019, 12, 25, 18, 35));
}

TEST(DateTimeTextTest, LocalAndUtcConvertBothWays) {
  const engine::ManualDeviceClock india({}, hours{5} + minutes{30});
  // Chosen so that the offset crosses midnight: 20:00 plus 5:30 is 01:30 on the next day.
  const UtcTime instant = utc(2019, 12, 25, 20, 0);
  EXPECT_EQ(toLocal(instant, india), local(2019, 12, 26, 1, 30));
  EXPECT_EQ(toUtc(toLocal(instant, india), india), instant);

  // The extra 700 milliseconds have to be dropped, not rounded up: 20:00:00.700 at -5 h reads
  // 15:00:00.
  const engine::ManualDeviceClock clockAtInstant(instant + milliseconds{700}, hours{-5});
  EXPECT_EQ(localNow(clockAtInstant), local(2019, 12, 25, 15, 0));
}

TEST(DateTimeTextTest, GeneralFormIsInvariantCulture) {
  EXPECT_EQ(generalDateTimeText(local(2019, 12, 25, 13, 5)), "12/25/2019 13:05:00");
  EXPECT_EQ(generalDateTimeText(local(2020, 1, 5)), "01/05/2020 00:00:00");
}

TEST(DateTimeTextTest, StoredValueReadsBackExactly) {
  // An offset other than zero matters here: if reading converted the stored text, the value would
  // come back seven hours off.
  const engine::ManualDeviceClock clock({}, hours{-7});
  // Includes the first and last years the four-digit form can carry, a leap day, and the epoch
  // itself.
  for (LocalTime value : {local(2019, 12, 25, 13, 5, 7), local(2020, 2, 29, 23, 59, 59),
                          local(1, 1, 1), local(9999, 12, 31, 23, 59, 59), local(1970, 1, 1)}) {
    const std::string written = writeStoredDateTime(value);
    EXPECT_EQ(readStoredDateTime(written, clock), value) << written;
  }
  EXPECT_FALSE(readStoredDateTime("", clock));
  EXPECT_FALSE(readStoredDateTime("soon", clock));
}

// A server may send any year from 1 to 9999; the device clock's own time points cover only about
// 1678 to 2262, and asking it about a date outside must not overflow.
TEST(DateTimeTextTest, DatesOfAnyYearConvertWithTheClocksOffset) {
  const engine::ManualDeviceClock clock({}, hours{-7});
  // 1677 and 2263 lie just outside the nanosecond range and the others far outside. In each year
  // noon UTC at -7 h has to be 05:00 on the same day, and back again.
  for (int y : {1, 1014, 1677, 2263, 9999}) {
    SCOPED_TRACE(y);
    EXPECT_EQ(toLocal(utc(y, 6, 1, 12), clock), local(y, 6, 1, 5));
    EXPECT_EQ(toUtc(local(y, 6, 1, 5), clock), utc(y, 6, 1, 12));
  }
}

}  // namespace
}  // namespace lottamo
