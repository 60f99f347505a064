/*
 * Turns date-time texts into wall-clock readings and converts these between UTC and the device's
 * local time. parseDateTime trims the text and moves one Scanner through date, time, AM/PM marker
 * and zone in that order; each step starts where the last one stopped, and a failed step ends the
 * parse with no result. Conversions add or subtract an offset obtained through offsetAt, which
 * keeps the question to the clock within the range its time points can hold. Stored values use the
 * general form, which names no zone, and so read back as the same local reading.
 */
#include "client/records/DateTimeText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "client/records/TextParse.h"

namespace lottamo {

namespace {

using namespace std::chrono;

// A left-to-right reader over one date-time text.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ == text_.size(); }
  // The end of the text reads as '\0', which is neither a digit nor a character the parser asks
  // for, so the reading loops stop there without bounds checks of their own.
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }

  // Moves only on a match, so callers can try one alternative after another at the same place.
  bool eat(char c) {
    if (peek() != c) {
      return false;
    }
    ++pos_;
    return true;
  }

  bool eatIgnoringCase(std::string_view word) {
    // pos_ never passes the end, so this unsigned subtraction cannot wrap.
    if (text_.size() - pos_ < word.size()) {
      return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
      // Only the text is upper-cased, so `word` has to be given in capitals. The cast is needed
      // because toupper is undefined for negative char values.
      if (std::toupper(static_cast<unsigned char>(text_[pos_ + i])) != word[i]) {
        return false;
      }
    }
    pos_ += word.size();
    return true;
  }

  int skipBlanks() {
    int count = 0;
    while (peek() == ' ') {
      ++pos_;
      ++count;
    }
    return count;
  }

  // Between minDigits and maxDigits decimal digits.
  std::optional<int> number(int minDigits, int maxDigits) {
    // Stops after maxDigits and leaves further digits to the next step; the callers ask for at
    // most four, so the value cannot overflow. On failure the digits read stay consumed, which is
    // fine because the callers then give up.
    int value = 0;
    int count = 0;
    while (count < maxDigits && std::isdigit(static_cast<unsigned char>(peek()))) {
      value = value * 10 + (peek() - '0');
      ++pos_;
      ++count;
    }
    if (count < minDigits) {
      return std::nullopt;
    }
    return value;
  }

  // Fractions may have any length, so their digits are passed over without building a number that
  // could overflow.
  void skipDigits() {
    while (std::isdigit(static_cast<unsigned char>(peek()))) {
      ++pos_;
    }
  }

  // True when the next characters are digits followed by `c` (looks ahead without moving).
  bool digitsThen(char c) const {
    std::size_t at = pos_;
    while (at < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at]))) {
      ++at;
    }
    return at > pos_ && at < text_.size() && text_[at] == c;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

std::optional<year_month_day> readDate(Scanner& in) {
  std::optional<int> y, m, d;
  // Digits followed by '-' mean year first, as in "2019-1-5"; anything else is read as
  // month/day/year.
  if (in.digitsThen('-')) {
    y = in.number(4, 4);
    if (!y || !in.eat('-') || !(m = in.number(1, 2)) || !in.eat('-') || !(d = in.number(1, 2))) {
      return std::nullopt;
    }
  } else {
    m = in.number(1, 2);
    if (!m || !in.eat('/') || !(d = in.number(1, 2)) || !in.eat('/') || !(y = in.number(4, 4))) {
      return std::nullopt;
    }
  }
  const year_month_day date{year{*y}, month{static_cast<unsigned>(*m)},
                            day{static_cast<unsigned>(*d)}};
  // ok() refuses impossible days such as 02/30 but accepts year 0, so the lower bound needs its
  // own check.
  if (*y < 1 || !date.ok()) {
    return std::nullopt;
  }
  return date;
}

struct ClockTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

std::optional<ClockTime> readTime(Scanner& in) {
  ClockTime t;
  auto h = in.number(1, 2);
  if (!h || !in.eat(':')) {
    return std::nullopt;
  }
  auto m = in.number(2, 2);
  if (!m) {
    return std::nullopt;
  }
  t.hour = *h;
  t.minute = *m;
  if (in.eat(':')) {
    auto s = in.number(2, 2);
    if (!s) {
      return std::nullopt;
    }
    t.second = *s;
    // A point must be followed by at least one digit: "13:05:00." is refused, while ".123" is read
    // and dropped.
    if (in.eat('.')) {
      if (!in.number(1, 1)) {
        return std::nullopt;
      }
      in.skipDigits();
    }
  }
  if (t.hour > 23 || t.minute > 59 || t.second > 59) {
    return std::nullopt;
  }
  return t;
}

// An optional AM/PM marker after blanks; turns a 12-hour reading into a 24-hour one.
bool applyMarker(Scanner& in, ClockTime& t) {
  const bool am = in.eatIgnoringCase("AM");
  const bool pm = !am && in.eatIgnoringCase("PM");
  if (!am && !pm) {
    return true;
  }
  // With a marker the hour has to be a 12-hour one, so "13:05 PM" and "0:05 AM" are refused.
  if (t.hour < 1 || t.hour > 12) {
    return false;
  }
  // The remainder turns 12 into 0 before the half-day is added: 12:30 AM gives 0, 12:30 PM gives
  // 12 and 1:05 PM gives 13.
  t.hour = (t.hour % 12) + (pm ? 12 : 0);
  return true;
}

// "Z", "+05:30", "+0530" or "+05".
std::optional<seconds> readZone(Scanner& in) {
  if (in.eat('Z') || in.eat('z')) {
    return seconds{0};
  }
  int sign = 0;
  if (in.eat('+')) {
    sign = 1;
  } else if (in.eat('-')) {
    sign = -1;
  } else {
    return std::nullopt;
  }
  auto h = in.number(2, 2);
  if (!h) {
    return std::nullopt;
  }
  std::optional<int> m = 0;
  // Minutes may be left out, but once a colon or a digit follows the hours, two digits are
  // required: "+05" passes and "+05:3" does not.
  if (in.eat(':') || std::isdigit(static_cast<unsigned char>(in.peek()))) {
    m = in.number(2, 2);
  }
  if (!m || *h > 14 || *m > 59) {
    return std::nullopt;
  }
  return seconds{sign * (*h * 3600 + *m * 60)};
}

// The clock's offset at an instant, asked at the nearest instant its time points can hold
// (nanoseconds: about the years 1678 to 2262). Dates of any year 1 to 9999 reach here from
// servers and stored defaults, and converting them as they are overflows.
seconds offsetAt(UtcTime utc, const engine::DeviceClock& clock) {
  using Point = engine::DeviceClock::TimePoint;
  constexpr auto earliest = duration_cast<seconds>(Point::duration::min());
  constexpr auto latest = duration_cast<seconds>(Point::duration::max());
  // Clamping happens in whole seconds, before the cast to the clock's finer unit. The limits were
  // cut toward zero, so casting them back stays in range.
  const auto held = std::clamp(utc.time_since_epoch(), earliest, latest);
  return clock.localOffset(Point{duration_cast<Point::duration>(held)});
}

}  // namespace

UtcTime ParsedDateTime::asUtc() const {
  // The offset is what local time is ahead of UTC, so it is subtracted: 18:35 at +05:30 becomes
  // 13:05.
  return UtcTime{wall.time_since_epoch() - zoneOffset.value_or(seconds{0})};
}

LocalTime ParsedDateTime::asLocal(const engine::DeviceClock& clock) const {
  if (!zoneOffset) {
    return wall;
  }
  return toLocal(asUtc(), clock);
}

std::optional<ParsedDateTime> parseDateTime(std::string_view text) {
  Scanner in(textparse::trim(text));
  auto date = readDate(in);
  if (!date) {
    return std::nullopt;
  }
  ParsedDateTime parsed;
  parsed.wall = local_days{*date};
  if (in.atEnd()) {
    return parsed;
  }
  // A 'T' or at least one blank has to separate date and time, otherwise "2019-12-2513:05:00"
  // would pass.
  if (!in.eat('T') && in.skipBlanks() == 0) {
    return std::nullopt;
  }
  auto time = readTime(in);
  if (!time) {
    return std::nullopt;
  }
  in.skipBlanks();
  if (!applyMarker(in, *time)) {
    return std::nullopt;
  }
  in.skipBlanks();
  // Whatever is left has to be a zone and nothing more, which is how trailing junk is refused.
  if (!in.atEnd()) {
    parsed.zoneOffset = readZone(in);
    if (!parsed.zoneOffset || !in.atEnd()) {
      return std::nullopt;
    }
  }
  parsed.wall += hours{time->hour} + minutes{time->minute} + seconds{time->second};
  return parsed;
}

LocalTime toLocal(UtcTime utc, const engine::DeviceClock& clock) {
  // The sum uses the true instant in seconds; only the offset lookup is clamped, so far-off years
  // keep their date.
  return LocalTime{utc.time_since_epoch() + offsetAt(utc, clock)};
}

UtcTime toUtc(LocalTime local, const engine::DeviceClock& clock) {
  // The offset belongs to the UTC instant, which is not known yet: guess with the local reading,
  // then correct once. This settles every instant except inside a daylight-saving jump.
  const UtcTime guess{local.time_since_epoch()};
  const seconds first = offsetAt(guess, clock);
  const UtcTime utc = guess - first;
  const seconds second = offsetAt(utc, clock);
  // If the offsets differ, the second one is applied to the original reading, not on top of the
  // first. With a steady -5 h, local 15:00 gives 20:00 UTC in the first pass and is kept.
  return second == first ? utc : guess - second;
}

LocalTime localNow(const engine::DeviceClock& clock) {
  return toLocal(floor<seconds>(clock.utcNow()), clock);
}

std::string generalDateTimeText(LocalTime local) {
  // floor rounds down before 1970 as well, so the time of day left over is never negative.
  const auto dayStart = floor<days>(local);
  const year_month_day date{dayStart};
  const hh_mm_ss time{local - dayStart};
  char out[32];
  std::snprintf(out, sizeof out, "%02u/%02u/%04d %02d:%02d:%02d", unsigned{date.month()},
                unsigned{date.day()}, int{date.year()}, static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
  return out;
}

std::string writeStoredDateTime(LocalTime local) {
  return generalDateTimeText(local);
}

std::optional<LocalTime> readStoredDateTime(std::string_view text,
                                            const engine::DeviceClock& clock) {
  auto parsed = parseDateTime(text);
  if (!parsed) {
    return std::nullopt;
  }
  return parsed->asLocal(clock);
}

}  // namespace lottamo
