/*
 * Turns seconds left into the largest whole unit that fits; both public functions share
 * countdown() and differ only in the amount added and the wording of a single day.
 */
#include "client/lobby/TileCountdown.h"

namespace lottamo {

namespace {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

std::optional<TileCountdown> countdown(double span, std::int64_t added, bool singularDay) {
  const auto whole = static_cast<std::int64_t>(span);  // toward zero
  if (whole / kDay >= 1) {
    const auto days = whole / kDay;
    const char* unit = singularDay && days <= 1 ? "Day" : "Days";
    return TileCountdown{std::to_string(days + added), unit, std::nullopt};
  }
  if (whole / kHour >= 1)
    return TileCountdown{std::to_string(whole / kHour + added), "Hours", std::nullopt};
  if (whole / kMinute >= 1)
    return TileCountdown{std::to_string(whole / kMinute + added), "Mins", std::nullopt};
  // Seconds are shown without `added`. A span of -0.6 was cut to 0 above and still passes here,
  // while -1 falls through to nothing.
  if (whole >= 0)
    return TileCountdown{std::to_string(whole), "Secs", whole};
  return std::nullopt;
}

}  // namespace

std::optional<TileCountdown> normalCountdown(double span) {
  return countdown(span, 1, false);
}

std::optional<TileCountdown> realCountdown(double span) {
  return countdown(span, 0, true);
}

}  // namespace lottamo
