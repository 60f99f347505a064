#pragma once
// Date-time texts: the general parser for the server's date-time fields, the device's general
// date-time form used to render local times and to store them ("expiryTime", "clearDataTime"),
// and the conversions between UTC and the device's local time. Whole seconds only; fractions of
// a second in a text are dropped.
//
// The device culture is fixed to the invariant culture, whose general date-time form is
// "MM/dd/yyyy HH:mm:ss": 24-hour, no AM/PM marker. Display texts derived from it (see BingoGame)
// then do their own 12-hour conversion, and stored texts read back exactly on any machine.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/DeviceClock.h"

namespace lottamo {

using UtcTime = std::chrono::sys_seconds;
using LocalTime = std::chrono::local_seconds;

// A date-time text as written: the wall-clock reading and, when the text named one, its zone.
struct ParsedDateTime {
  LocalTime wall{};
  std::optional<std::chrono::seconds> zoneOffset;  // "Z" gives 0, "+05:30" gives 19800 s

  // For fields documented as UTC: a text without zone is UTC.
  UtcTime asUtc() const;
  // For other fields: a text without zone is the device's local time.
  LocalTime asLocal(const engine::DeviceClock& clock) const;
};

// Accepts a date, optionally followed by a time: "2019-12-25", "2019-12-25 13:05:00",
// "12/25/2019 13:05:00", "12/25/2019 1:05:00 PM", "2019-12-25T13:05:00Z",
// "2019-12-25T13:05:00.123+05:30". Seconds are optional. Nothing is returned for anything else,
// including impossible dates such as 02/30/2019.
std::optional<ParsedDateTime> parseDateTime(std::string_view text);

LocalTime toLocal(UtcTime utc, const engine::DeviceClock& clock);
UtcTime toUtc(LocalTime local, const engine::DeviceClock& clock);
LocalTime localNow(const engine::DeviceClock& clock);

// The device's general date-time form, "MM/dd/yyyy HH:mm:ss".
std::string generalDateTimeText(LocalTime local);

// Stored date-time values: written in the general form, read back with the general parser.
std::string writeStoredDateTime(LocalTime local);
std::optional<LocalTime> readStoredDateTime(std::string_view text,
                                            const engine::DeviceClock& clock);

}  // namespace lottamo
